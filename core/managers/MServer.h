#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>

namespace ZCore {
class TVersion;
}

namespace ZData {

// Client of the maker's server. Holds only what the start-up and the device manager need of it so far:
// the version requests the device manager posts after a start-up are accepted and go nowhere yet.
class MServer : public QObject, public ZCore::TSingleton<MServer>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MServer>;

public:
    QString tag() const override;
    bool init() override;

    void requestActualVersion();
    void requestUpdate();
    void sendActualVersion(const ZCore::TVersion& version);

signals:
    void signalGotReply();

private:
    MServer() = default;
};

} // namespace ZData
