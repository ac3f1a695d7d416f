#pragma once

#include "core/common/IObjectPoolItem.h"
#include "core/common/ITaggable.h"
#include "core/managers/dm/TCommandHeader.h"
#include "core/managers/dm/TSerialPortConfig.h"
#include "core/managers/dmi/IDDeviceInfo.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <memory>

namespace ZData::DMI {

// One identification run on one port: opens the port itself, asks for the device ID and then for the
// firmware version, closes the port and reports one result. Works outside the command queue and the
// message manager's receive path; it borrows only their frame writer and checks.
class SerialDeviceID : public QObject, public ZCore::ITaggable, public ZCore::IObjectPoolItem {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    enum EResult : uint16_t {
        OK = 0,
        E_OPEN_PORT = 1,
        E_PORT_ERROR = 2,
        E_NO_FRAME_START = 3,
        E_SHORT_HEADER = 4,
        E_HEADER_CHECKSUM = 5,
        E_SHORT_BODY = 6,
        E_FRAME_CHECKSUM = 7,
        E_SHORT_ID = 8,
        E_SHORT_FW_VERSION = 9,
        E_REPLY_TIMEOUT = 10,
    };
    Q_ENUM(EResult)

    explicit SerialDeviceID(int number, QObject* parent = nullptr);
    ~SerialDeviceID() override;

    QString tag() const override;
    // Closes the port, clears the record and abandons the run without a result.
    void resetPoolItem() override;

    void setPort(const ZData::DM::TSerialPortConfig& config);
    void start();

    // One time-out for both exchanges; 0 runs without one.
    void setReplyTimeout(int ms) { _reply_timeout_ms = ms; }
    int replyTimeout() const { return _reply_timeout_ms; }
    int number() const { return _number; }
    bool isRunning() const { return _running; }
    const IDDeviceInfo& deviceInfo() const { return *_device_info; }

signals:
    void signalGotResult(ZData::DMI::SerialDeviceID::EResult result);

public slots:
    void slotReadData();
    void slotProcessError(QSerialPort::SerialPortError error);
    void slotTimerFinishTimeout();

public:
    // One reply cut out of the bytes received so far.
    struct TParsedReply {
        bool ok = false;
        // Bytes so far are the beginning of a reply at most: more may complete it.
        bool incomplete = false;
        EResult error = OK;
        ZData::TCommandHeader header;
        QByteArray data;
        // Of a whole frame: the bytes read up to its end.
        int frame_end = 0;
    };

    // The first frame of the bytes, checked; public for the parser's fuzz target.
    TParsedReply parseReply(const QByteArray& bytes) const;

private:
    void warnIncomplete(EResult error) const;
    void sendRequest(uint16_t command);
    // Steps of the run; each returns whether the run is over with the result it sets.
    bool processReplyID(const TParsedReply& reply, EResult& result);
    bool processReplyFWVersion(const TParsedReply& reply, EResult& result);
    void finish(EResult result);
    void warn(const QString& text) const;

    int _number = 0;
    QSerialPort _port;
    std::unique_ptr<IDDeviceInfo> _device_info;
    QString _port_name;
    QTimer _reply_timer;
    int _reply_timeout_ms = 0;
    // Between start and the result; the port's errors while it opens are answered by the open itself.
    bool _running = false;
    bool _opening = false;
    // Bytes of the reply awaited; a reply may come in several reads within the reply window.
    QByteArray _rx;
    // The command of the request out: one reply is taken per request. A reply of the other step (a
    // second reply of the first request, or one left on the line by an abandoned run) is ignored.
    uint16_t _awaited_cmd = 0;
};

} // namespace ZData::DMI
