/*
 * Drives the test's end of a pseudo-terminal through one raw descriptor. open switches the line to
 * raw mode, write loops until every byte is out, and read polls until it has the requested count
 * or the deadline passes.
 */
#include "PtyClient.h"

#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace TqsTest {

PtyClient::~PtyClient()
{
    close();
}

bool PtyClient::open(const QString& path)
{
    // Reopening drops any earlier descriptor first, so one client never holds two.
    close();
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // Raw mode turns off echo and line editing, so bytes pass through unchanged in both
    // directions.
    termios tio{};
    ::tcgetattr(m_fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_fd, TCSANOW, &tio);
    return true;
}

void PtyClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool PtyClient::write(const QByteArray& bytes)
{
    qint64 done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        } else {
            // A zero write, or EINTR or EAGAIN from the non-blocking descriptor, waits up to 100
            // ms for room and then tries the rest again.
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
    // Returns false only when no descriptor is open.
    return m_fd >= 0;
}

QByteArray PtyClient::read(int count, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (m_fd >= 0 && out.size() < count) {
        // Remaining budget: with timeoutMs 500 and 120 ms elapsed, poll waits at most 380 ms.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            continue;
        char buffer[4096];
        // Asks only for the bytes still missing, so nothing beyond count is taken off the
        // terminal: with count 10 and 7 received, at most 3 are read.
        const ssize_t n = ::read(m_fd, buffer, size_t(qMin<int>(int(sizeof buffer), count - out.size())));
        if (n > 0)
            out.append(buffer, int(n));
    }
    return out;
}

} // namespace TqsTest
