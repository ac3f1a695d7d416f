#include "core/managers/dm/transport/abstract/ABridgeTransport.h"

#include "core/common/Utility.h"

namespace ZData::Transport::Abstract {

QString ABridgeTransport::name() const
{
    return QStringLiteral("TCPTransport[%1]").arg(_config.address);
}

void ABridgeTransport::log(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(name(), type, text);
}

void ABridgeTransport::fail(const QString& error)
{
    _state = EState::CONNECTION_ERROR;
    emit signalError(error);
}

void ABridgeTransport::setConfig(const TTransportConfig& config)
{
    TBridgeSettings settings = _settings;
    settings.read(config.parameters);
    configure(config, settings);
}

void ABridgeTransport::configure(const TTransportConfig& config, const TBridgeSettings& settings)
{
    _config = config;
    _state = EState::DISCONNECTED;
    _settings = settings;
    configured();
}

void ABridgeTransport::open()
{
    if (_state == EState::CONNECTING || _state == EState::CONNECTED)
        return;
    if (_config.address.isEmpty()) {
        fail(QStringLiteral("TCP config not set"));
        return;
    }
    emit signalOpening();
    _state = EState::CONNECTING;
    beginOpen();
}

void ABridgeTransport::close()
{
    if (_state == EState::DISCONNECTED)
        return;
    emit signalClosing();
    _rx_buffer.clear();
    closeTransport();
    _state = EState::DISCONNECTED;
    emit signalClosed();
}

QByteArray ABridgeTransport::readAll()
{
    QByteArray bytes;
    bytes.swap(_rx_buffer);
    return bytes;
}

} // namespace ZData::Transport::Abstract
