/*
 * Emulates the instrument's serial port on a pseudo-terminal. readMaster drains the master side
 * into the frame decoder, runs the responder on each complete frame and queues the plan's pieces.
 * A single-shot timer releases the queued pieces one at a time into m_out. flush writes m_out and
 * keeps the write notifier armed while bytes remain.
 */
#include "EmuPtyEndpoint.h"

#include "EmuLog.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace TqsTest {

EmuPtyEndpoint::EmuPtyEndpoint(Responder responder, QObject* parent)
    : QObject(parent), m_responder(std::move(responder))
{
    m_pieceTimer.setSingleShot(true);
    m_pieceTimer.setTimerType(Qt::PreciseTimer); // a late reply never comes early
    connect(&m_pieceTimer, &QTimer::timeout, this, [this] {
        if (m_queue.isEmpty())
            return;
        m_out += m_queue.takeFirst().bytes;
        flush();
        startNextPiece();
    });
}

EmuPtyEndpoint::~EmuPtyEndpoint()
{
    close();
}

bool EmuPtyEndpoint::open()
{
    // open begins by closing, so reopening gives a fresh terminal with an empty decoder, queue and
    // output.
    close();
    if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0) {
        qCWarning(lcEmulator) << "openpty failed:" << std::strerror(errno);
        m_master = m_slave = -1;
        return false;
    }
    // Raw mode on the slave passes every byte, the start byte included, without echo or line
    // editing. The master is non-blocking, so the read and write loops end on EAGAIN instead of
    // stalling the event loop.
    termios tio{};
    ::tcgetattr(m_slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    char name[256] = {};
    if (::ttyname_r(m_slave, name, sizeof name) == 0)
        m_path = QString::fromLocal8Bit(name);

    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &EmuPtyEndpoint::readMaster);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    // Kept off until flush leaves unwritten bytes, because a write notifier fires whenever the
    // master can accept data.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &EmuPtyEndpoint::flush);
    return true;
}

void EmuPtyEndpoint::close()
{
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_pieceTimer.stop();
    m_queue.clear();
    m_out.clear();
    m_decoder.clear();
    for (int* fd : {&m_master, &m_slave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_path.clear();
}

void EmuPtyEndpoint::inject(const QByteArray& bytes)
{
    m_out += bytes;
    flush();
}

void EmuPtyEndpoint::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_decoder.feed(QByteArray(buffer, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or a real error stops reading for good; EAGAIN only means the master is
        // drained.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            qCWarning(lcEmulator) << "pty read failed:" << std::strerror(errno);
            m_readNotifier->setEnabled(false);
        }
        break;
    }
    EmuFrame frame;
    while (m_decoder.next(frame)) {
        const EmuReplyPlan plan = m_responder(frame);
        // Pieces of successive replies join one queue, so each reply waits for the one before it.
        m_queue.append(plan.pieces);
    }
    startNextPiece();
}

void EmuPtyEndpoint::startNextPiece()
{
    // Only one timer runs at a time, so each piece's delay counts from the moment the previous
    // piece was written.
    if (m_pieceTimer.isActive() || m_queue.isEmpty())
        return;
    m_pieceTimer.start(m_queue.first().delayMs);
}

void EmuPtyEndpoint::flush()
{
    while (!m_out.isEmpty()) {
        const ssize_t n = ::write(m_master, m_out.constData(), size_t(m_out.size()));
        if (n > 0) {
            m_out.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // On a hard error the pending output is dropped, not retried.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            qCWarning(lcEmulator) << "pty write failed:" << std::strerror(errno);
            m_out.clear();
        }
        break;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_out.isEmpty());
}

} // namespace TqsTest
