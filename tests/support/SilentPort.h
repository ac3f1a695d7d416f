#pragma once

#include <QList>
#include <QtGlobal>

namespace TqsTest {

// A loopback port that takes no connection: its listener never accepts and its accept queue is full, so the
// kernel drops every new handshake and a connect to it neither succeeds nor fails until the client gives
// up, as with a bridge whose host vanished from the network. It can take over the port of a server that
// has stopped listening.
class SilentPort {
public:
    SilentPort() = default;
    ~SilentPort();

    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    // Port 0 picks a free one. False when the port cannot be bound or its queue not filled.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    // Connections that fill the accept queue; never accepted.
    QList<int> m_fillers;
    quint16 m_port = 0;
};

} // namespace TqsTest
