#pragma once

#include "EmuDialect.h"
#include "EmuDut.h"
#include "EmuFault.h"
#include "EmuIdentity.h"
#include "EmuReplyPlan.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace TqsTest {

class EmuReflectometerDialect;
class EmuAnalyzerDialect;
class EmuTwoPortDialect;

// The emulated instrument without any endpoint: it takes one decoded request and tells what goes back on
// the wire. It answers the common commands itself (device ID 0xD008, type 0xD001, firmware version
// 0xD002, options 0xD003, keep-alive 0xD000 without reply, reboot 0xA001, and in boot-loader state the
// upload 0xB004/0xB005) and hands the others to the dialect of its device type. Replies echo the
// request's frame index and carry the device's full type word. A request with a wrong CRC is answered
// with the CRC error code; an unknown command with EmuReply::refusal.
// Not thread-safe: InstrumentEmulator serialises access; unit tests may drive it directly.
class EmuEngine {
public:
    using Observer = std::function<void(const EmuFrame&)>;

    static constexpr int CHUNK_BYTES = 512;

    explicit EmuEngine(quint16 typeCode = 100);
    ~EmuEngine();

    const EmuIdentity& identity() const { return m_identity; }
    void setIdWords(quint32 first, quint32 second, quint32 third);
    // A new type brings a new dialect; its calibration slots start from their defaults, and the firmware
    // version is the dialect's default until setFirmware names one.
    void setTypeCode(quint16 typeCode);
    // State 1 in the full type word while on, 0 otherwise.
    void setBootLoader(bool on);
    // The four state bits as given (0: main application, any other value: boot loader).
    void setStateBits(quint8 state);
    void setFirmware(qint32 major, qint32 minor, qint32 patch);
    // A null text restores the dialect's default.
    void setOptions(const QString& text);
    QString options() const;

    // After 0xA001 the device acknowledges, falls silent for this long and comes back in boot-loader state.
    int rebootDelayMs() const { return m_rebootDelayMs; }
    void setRebootDelayMs(int ms) { m_rebootDelayMs = ms; }
    bool isRebooting() const;
    // Once the last chunk of an upload has landed (and been acknowledged) the device restarts: silent for
    // the reboot delay, then it answers with these state bits and this firmware. Without a call it stays
    // in the boot loader as it was.
    void setAfterUpload(quint8 state, qint32 major, qint32 minor, qint32 patch);

    EmuDut& dut() { return m_dut; }
    EmuDialect& dialect() { return *m_dialect; }
    // The two-port dialect, or null when the device type speaks another one.
    EmuTwoPortDialect* twoPort();
    // The reflectometer dialect, or null when the device type speaks another one.
    EmuReflectometerDialect* reflectometer();
    // The spectrum dialect, or null when the device type speaks another one.
    EmuAnalyzerDialect* spectrum();

    void addFault(const EmuFault& fault);
    void clearFaults() { m_faults.clear(); }
    int faultCount() const { return m_faults.size(); }

    // The image announced by 0xB004 as the received chunks have filled it (zero bytes where none came).
    QByteArray uploadedImage() const { return m_upload.image; }
    int uploadChunkCount() const { return m_upload.received.size(); }
    bool isUploadComplete() const;
    // Requests of the upload that did not fit the announcement, one line each.
    QStringList uploadProblems() const { return m_upload.problems; }

    // Every decoded request, in arrival order.
    const QList<EmuFrame>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Called for every decoded request, before it is answered, in the endpoint's thread and under the
    // emulator's lock.
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    EmuReplyPlan respond(const EmuFrame& request);

private:
    struct Upload {
        QByteArray image;
        QVector<bool> received;
        QStringList problems;
    };

    EmuReply answer(const EmuFrame& request);
    EmuReply answerBootLoader(const EmuFrame& request);
    EmuReply initUpdate(const EmuFrame& request);
    EmuReply storeChunk(const EmuFrame& request);
    EmuReplyPlan deliver(const EmuFrame& request, EmuReply reply);
    // The frame of a reply to the request as the device's current identity sends it.
    EmuHeader replyHeader(const EmuFrame& request, const EmuReply& reply) const;
    // A complete reply of command cmd (or, when the request asks for cmd itself, of the device type)
    // carrying the request's frame index.
    QByteArray strayReply(const EmuFrame& request, quint16 cmd);
    // Whether a refusing fault will spoil the reply to the request: it is then not carried out.
    bool refuses(const EmuFrame& request) const;
    void record(const EmuFrame& request);

    EmuIdentity m_identity;
    EmuDut m_dut;
    std::unique_ptr<EmuDialect> m_dialect;
    QList<EmuFault> m_faults;
    QList<EmuFrame> m_requests;
    Observer m_observer;
    Upload m_upload;
    int m_rebootDelayMs = 500;
    bool m_rebootRequested = false;
    struct AfterUpload {
        bool set = false;
        quint8 state = 0;
        std::array<qint32, 3> firmware{};
    } m_afterUpload;
    bool m_restartAfterUpload = false;
    bool m_firmwareSet = false;
    bool m_rebooting = false;
    QElapsedTimer m_rebootClock;
};

} // namespace TqsTest
