#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <memory>

class QTcpSocket;

namespace TqsTest {

// A blocking TCP client on loopback for tests of the HTTP fixtures (which answer from their own thread).
class RawTcpClient {
public:
    RawTcpClient();
    ~RawTcpClient();

    bool connectTo(quint16 port, int timeoutMs = 3000);
    bool write(const QByteArray& bytes);
    // Reads until `count` bytes have come, the peer closed or timeoutMs passed.
    QByteArray read(int count, int timeoutMs);
    // Reads until the peer closes or timeoutMs passes.
    QByteArray readUntilClosed(int timeoutMs) { return read(1 << 24, timeoutMs); }
    bool isClosed() const;
    QAbstractSocket::SocketError error() const;

private:
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace TqsTest
