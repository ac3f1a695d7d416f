#pragma once

#include "core/common/IBoxPresenter.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTextStream>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace ZCore {

// What raised a box. A box that answers the user's own action (a click, a dialog's result) opens at once.
// Any other one (raised by a service, a manager, a transfer, or a reply, link, queue or timer handler)
// opens from the event loop once the handler that raised it has returned: nothing of that handler's chain
// is in use while a modal box waits, since a class change served meanwhile unloads services and a manager
// deletes its replies.
enum class EBoxTrigger { HANDLER, USER_ACTION };

// Takes over the process's message log: formats every message, offers it to listeners, appends it
// to a per-run file in the "logs" data folder and raises a box for critical and fatal messages.
// Also the one way the system opens message boxes.
class Logger : public QObject, public TSingleton<Logger>, public IInitializable {
    Q_OBJECT
    friend class TSingleton<Logger>;

public:
    using Clock = std::function<QDateTime()>;

    ~Logger() override;

    bool init() override;
    QString tag() const override { return QStringLiteral("Logger"); }

    void setPrimaryInstance(bool primary);
    QString logDir() const;
    // Bracket the packing of the log folder: lines arriving in between are signalled, not written.
    void closeFile();
    void reopenFile();

    // Detaches the handler, then closes the file, renaming it when this is not the primary
    // instance. Run by the destructor; tests call it to end one run before starting another.
    void shutdown();

    // Full path of the current log file; after shutdown, the name the file was left with.
    QString logFilePath() const;

    // Replaces the box presenter; null restores the QMessageBox one.
    void setBoxPresenter(std::unique_ptr<IBoxPresenter> presenter);

    // Test seams: folder that holds "logs" (empty: the per-user application data folder),
    // size limits and the clock that stamps file names. Set them before init.
    void setDataDir(const QString& dir) { _data_dir = dir; }
    void setRotationLimit(quint64 bytes) { _rotation_limit = bytes; }
    void setTotalLimit(quint64 bytes) { _total_limit = bytes; }
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Message boxes. The text shown is the message with its log prefix removed; parent may be null.
    // A box is shown only on the GUI thread while the application object lives; from another
    // thread it is queued to the GUI thread (and answers NoButton), without an application it is
    // only logged. The box of a critical message opens from the event loop. A modal warning or
    // information box of a handler (the default trigger) opens from the event loop too and answers
    // NoButton; only one that answers the user's own action opens at once and gives its button.
    // A question needs its answer at once: it is asked only from a user's action or a queued call.
    static QMessageBox::StandardButton showCritical(const QString& text, const QString& title,
                                                    QWidget* parent = nullptr);
    static QMessageBox::StandardButton showCriticalError(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton showFatalError(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton showInformation(const QString& text, const QString& title,
                                                       QWidget* parent = nullptr,
                                                       EBoxTrigger trigger = EBoxTrigger::HANDLER);
    static void showInformationModeless(const QString& text, const QString& title, QWidget* parent = nullptr);
    static QMessageBox::StandardButton showQuestion(const QString& text, const QString& title,
                                                    QWidget* parent = nullptr);
    static QMessageBox::StandardButton showWarningWithTitle(const QString& text, const QString& title,
                                                            QWidget* parent = nullptr,
                                                            EBoxTrigger trigger = EBoxTrigger::HANDLER);
    static void showWarningModelessWithTitle(const QString& text, const QString& title,
                                             QWidget* parent = nullptr);
    static QMessageBox::StandardButton showWarning(const QString& text, QWidget* parent = nullptr,
                                                   EBoxTrigger trigger = EBoxTrigger::HANDLER);
    static void showWarningModeless(const QString& text, QWidget* parent = nullptr);

    static QString stripLogPrefix(const QString& text);
    // The line written for a box that could not be shown.
    static void logBoxNotShown(const IBoxPresenter::Box& box);

signals:
    void signalNewMessage(QString new_message);

private:
    Logger();

    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void writeLine(const QString& line);
    static void queueCriticalBox(const QString& message);
    // Info or warning line of the logger itself, also when raised inside the handler.
    static void logLine(QtMsgType type, const QString& line);
    static void logTitled(QtMsgType type, const QString& title, const QString& text);

    bool initDirs();
    bool initFiles();
    bool attachStream();
    void initCleanup();
    void cleanupBySize();
    void rotateFile();
    // Opens a new file for writing under the first free name made from the stamp; false when none opens.
    bool openFreshFile(const QString& stamp);
    bool isNameTaken(const QString& path) const;
    // Opens _log_file for appending; on failure later messages try again.
    bool reopenForAppend();
    void detachStream();
    QFileInfoList listLogFiles() const;
    QString secondaryName(const QString& path) const;
    QString timeStamp() const;

    // Presents the box (or queues or drops it); a modal box's answer is logged as its result line. A modal
    // box of a handler is queued to the event loop.
    static QMessageBox::StandardButton runBox(const IBoxPresenter::Box& box,
                                              EBoxTrigger trigger = EBoxTrigger::USER_ACTION);
    // Logs the titled line, then presents the box.
    static QMessageBox::StandardButton showTitled(QtMsgType type, QMessageBox::Icon icon, const QString& text,
                                                  const QString& title, QWidget* parent,
                                                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                  bool modal = true,
                                                  EBoxTrigger trigger = EBoxTrigger::USER_ACTION);

    QString _log_dir_name = QStringLiteral("logs");
    QString _log_file_ext = QStringLiteral("log");
    QString _log_dir;
    QString _log_file;
    QFile _file;
    QTextStream _stream;
    mutable QMutex _mutex;
    quint64 _bytes_total = 0;
    QtMessageHandler _prev_handler = nullptr;
    bool _is_primary_instance = false;

    QString _data_dir;
    quint64 _rotation_limit = 0x1E00000;
    quint64 _total_limit = 0x80000000;
    int _max_files = 30;
    Clock _clock = [] { return QDateTime::currentDateTime(); };
    // Names this run has written, so a rotation never reuses the name of a file it archived.
    QSet<QString> _used_names;
    // The file could not be opened again after a rotation or reopenFile; the next message retries.
    bool _reopen_pending = false;
    std::unique_ptr<IBoxPresenter> _presenter;
};

} // namespace ZCore
