#pragma once

#include "EmuEngine.h"
#include "EmuHttpBridge.h"
#include "FixtureThread.h"
#include "HttpAnswer.h"
#include "HttpRequestRecord.h"

#include <QHostAddress>
#include <QMutex>
#include <QString>
#include <memory>

namespace TqsTest {

class EmuPtyEndpoint;

// The emulated instrument with its endpoints, for tests and for the tqs-emulator program.
//
// Threading: the endpoints live in a thread of the emulator's own, so the instrument keeps answering
// while the test's thread blocks (the application connects and writes synchronously on the GUI thread).
// Every public function is thread-safe. lock() hands out the engine (identity, dialect, device under
// test, fault knobs, request log, uploaded image) under the emulator's mutex; keep the lock short and
// call no other function of the emulator while holding it (the endpoints need the mutex to answer):
//     emu.lock()->addFault(EmuFault::badCrc());
//     emu.lock()->twoPort()->setCalibrationSlot(1, EmuCalSlot::factory(2000000000, 3000000000, 101));
// A rebooting device (0xA001) falls silent on its endpoints and then answers in boot-loader state on
// the same pseudo-terminal and the same bridge; a test that needs the port to vanish injects the error
// into the application's port.
class InstrumentEmulator {
public:
    // The engine under the emulator's mutex, for as long as this object lives.
    class Locked {
    public:
        Locked(QMutex& mutex, EmuEngine& engine) : m_locker(&mutex), m_engine(engine) {}
        EmuEngine* operator->() const { return &m_engine; }
        EmuEngine& operator*() const { return m_engine; }

    private:
        QMutexLocker m_locker;
        EmuEngine& m_engine;
    };

    explicit InstrumentEmulator(quint16 typeCode = 100);
    ~InstrumentEmulator();

    InstrumentEmulator(const InstrumentEmulator&) = delete;
    InstrumentEmulator& operator=(const InstrumentEmulator&) = delete;

    Locked lock() { return Locked(m_mutex, m_engine); }

    // Opens the pseudo-terminal endpoint; returns the path the application opens, empty on failure.
    QString openPty();
    QString ptyPath() const;
    // Writes bytes on the serial line outside any reply.
    void injectPty(const QByteArray& bytes);
    // Closes the instrument's side of the pseudo-terminal, as a device that goes away mid-session.
    void closePty();

    // Starts the HTTP bridge; port 0 picks a free one. httpAddress() is then "host:port".
    bool startHttp(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 httpPort() const { return m_httpPort; }
    QString httpAddress() const;
    void setHttpBodyMode(HttpBodyMode mode);
    void setHttpEncoding(BridgeEncoding encoding);
    // While refusing, connections to the bridge are refused.
    void setHttpRefusing(bool refusing);
    // HTTP requests the bridge received, frames or not.
    QList<HttpRequestRecord> httpRequests() const;

    // Copies of the request log.
    QList<EmuFrame> requests() const;
    int requestCount() const;

private:
    EmuReplyPlan respond(const EmuFrame& request);

    mutable QMutex m_mutex;
    EmuEngine m_engine;
    FixtureThread m_thread;
    std::unique_ptr<EmuPtyEndpoint> m_pty;
    std::unique_ptr<EmuHttpBridge> m_http;
    QString m_ptyPath;
    QHostAddress m_httpHost;
    quint16 m_httpPort = 0;
};

} // namespace TqsTest
