#pragma once

#include "core/managers/dm/transport/BridgeSettings.h"
#include "core/managers/dm/transport/abstract/ATransport.h"

#include <QtGlobal>

namespace ZData::Transport::Abstract {

// A transport to the HTTP bridge: the parameters it was configured with, the receive buffer, its name in
// log lines, and the opening and closing steps every way of reaching the bridge shares.
class ABridgeTransport : public ATransport {
    Q_OBJECT

public:
    explicit ABridgeTransport(QObject* parent = nullptr) : ATransport(parent) {}

    QString name() const override;
    // Reads the parameters on top of the ones held.
    void setConfig(const TTransportConfig& config) override;
    // Takes the configuration with parameters read already; state back to disconnected.
    void configure(const TTransportConfig& config, const TBridgeSettings& settings);
    void open() final;
    void close() final;
    QByteArray readAll() override;

    virtual EBridgeMode mode() const = 0;
    const TBridgeSettings& settings() const { return _settings; }
    void setTimeout(quint32 ms) { _settings.timeout_ms = ms; }

protected:
    // Opening after the shared checks: state connecting, signalOpening sent.
    virtual void beginOpen() = 0;
    // Closing's own part: what is in flight dropped, the connection ended.
    virtual void closeTransport() = 0;
    virtual void configured() {}

    void log(QtMsgType type, const QString& text) const;
    void fail(const QString& error);
    // The time-out as Qt's waits and timers take it (an int).
    int waitMs() const { return int(qMin<quint32>(_settings.timeout_ms, INT_MAX)); }

    TBridgeSettings _settings;
    QByteArray _rx_buffer;
};

} // namespace ZData::Transport::Abstract
