#pragma once

#include "core/common/IInitializable.h"
#include "core/managers/dm/transport/TTransportConfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace ZData::Transport::Abstract {

// A byte pipe to the instrument: configured, opened, written; received bytes wait until readAll.
class ATransport : public QObject, public ZCore::IInitializable {
    Q_OBJECT

public:
    enum class EState : uint8_t { DISCONNECTED = 0, CONNECTING = 1, CONNECTED = 2, CONNECTION_ERROR = 3 };

    explicit ATransport(QObject* parent = nullptr) : QObject(parent) {}

    virtual QString name() const = 0;
    virtual void setConfig(const TTransportConfig& config) = 0;
    virtual TTransportConfig config() const { return _config; }
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const { return _state == EState::CONNECTED; }
    // Bytes accepted, -1 on failure.
    virtual qint64 write(const QByteArray& payload) = 0;
    // Everything received so far; the receive buffer is emptied.
    virtual QByteArray readAll() = 0;
    virtual EState state() const { return _state; }
    virtual QString stateText() const;
    // A request accepted by write and not yet on the wire (a connection still being made for it, say).
    virtual bool isRequestWaiting() const { return false; }

signals:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalError(QString error);
    void signalDataReady();
    // A request that was waiting has left for the peer.
    void signalRequestWritten();

protected:
    TTransportConfig _config;
    EState _state = EState::DISCONNECTED;
};

} // namespace ZData::Transport::Abstract
