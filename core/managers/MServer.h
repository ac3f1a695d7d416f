#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>

namespace ZData {

// Client of the maker's server. Holds only what the start-up needs of it.
class MServer : public QObject, public ZCore::TSingleton<MServer>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MServer>;

public:
    QString tag() const override;
    bool init() override;

private:
    MServer() = default;
};

} // namespace ZData
