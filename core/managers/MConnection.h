#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>
#include <QString>

namespace ZData {

// Keeps the link to the instrument alive and restores it after a loss. Holds only what the serial port
// needs of it so far: the request to wait for a busy instrument is remembered.
class MConnection : public QObject, public ZCore::TSingleton<MConnection>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MConnection>;

public:
    QString tag() const override;
    bool init() override;

    // Waits for the instrument with that id to be identified again and opens its port.
    void initReconnect(const QString& device_id, bool keep_waiting);

    const QString& rememberedDeviceId() const { return _device_id; }
    bool keepWaiting() const { return _keep_waiting; }

private:
    MConnection() = default;

    QString _device_id;
    bool _keep_waiting = false;
};

} // namespace ZData
