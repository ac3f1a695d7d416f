#pragma once

#include "EmuFrameDecoder.h"
#include "EmuReplyPlan.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace TqsTest {

// The instrument's serial side: a pseudo-terminal in raw mode. The application opens slavePath(); the
// endpoint reads the master side, cuts frames out of the stream and writes the replies, in order, with
// their pauses. The endpoint keeps a descriptor of the slave side open itself, so the master never
// reports a hang-up while the application has the port closed.
// Event-driven: it works in the thread it lives in.
class EmuPtyEndpoint : public QObject {
    Q_OBJECT

public:
    using Responder = std::function<EmuReplyPlan(const EmuFrame&)>;

    explicit EmuPtyEndpoint(Responder responder, QObject* parent = nullptr);
    ~EmuPtyEndpoint() override;

    // Creates the pseudo-terminal; false (with a warning) when the system refuses.
    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_path; }

    // Writes bytes at once, outside any reply (noise on the line).
    void inject(const QByteArray& bytes);

private:
    void readMaster();
    void startNextPiece();
    void flush();

    Responder m_responder;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    EmuFrameDecoder m_decoder;
    TimedBytesList m_queue;
    QTimer m_pieceTimer;
    QByteArray m_out;
};

} // namespace TqsTest
