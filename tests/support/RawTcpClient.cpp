/*
 * Wraps a QTcpSocket in blocking calls: connect to a loopback port, write and wait until sent, and
 * read in a loop that stops at a count, a closed peer or a deadline.
 */
#include "RawTcpClient.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace TqsTest {

RawTcpClient::RawTcpClient() : m_socket(std::make_unique<QTcpSocket>()) {}

RawTcpClient::~RawTcpClient() = default;

bool RawTcpClient::connectTo(quint16 port, int timeoutMs)
{
    m_socket->connectToHost(QHostAddress::LocalHost, port);
    return m_socket->waitForConnected(timeoutMs);
}

bool RawTcpClient::write(const QByteArray& bytes)
{
    // Fails when the socket takes fewer bytes than given, or when they are not written within 3
    // seconds.
    return m_socket->write(bytes) == bytes.size() && m_socket->waitForBytesWritten(3000);
}

QByteArray RawTcpClient::read(int count, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (out.size() < count) {
        // Takes what is already buffered first, so data that arrived before the call is used
        // before any wait.
        out += m_socket->read(count - out.size());
        if (out.size() >= count || isClosed())
            break;
        const qint64 left = timeoutMs - clock.elapsed();
        // With no time left no wait is made; either way a last read collects bytes that came
        // meanwhile.
        if (left <= 0 || !m_socket->waitForReadyRead(int(left))) {
            out += m_socket->read(count - out.size());
            break;
        }
    }
    return out;
}

bool RawTcpClient::isClosed() const
{
    // Counts as closed only once the buffer is drained, so read keeps collecting what the peer
    // sent before closing.
    return m_socket->state() == QAbstractSocket::UnconnectedState && m_socket->bytesAvailable() == 0;
}

QAbstractSocket::SocketError RawTcpClient::error() const
{
    return m_socket->error();
}

} // namespace TqsTest
