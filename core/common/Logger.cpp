#include "core/common/Logger.h"

#include "core/common/Formats.h"
#include "core/common/MessageBoxPresenter.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QThread>
#include <atomic>
#include <thread>

namespace ZCore {

namespace {

const char* const kMessagePattern =
    "[ %{time process} ][ %{if-debug}  DEBUG  %{endif}%{if-info}  INFO   %{endif}%{if-warning} WARNING "
    "%{endif}%{if-critical} CRITICAL%{endif}%{if-fatal}  FATAL  %{endif} ]: %{message}";

const QString kCriticalTitle = QStringLiteral("Critical error");

// The logger the installed handler feeds, and the handler it chains to. Plain atomics so that a
// message arriving after the logger is gone never touches a destroyed object.
std::atomic<Logger*> g_active{nullptr};
std::atomic<QtMessageHandler> g_prev{nullptr};

// Handlers that may be using the active logger right now. shutdown clears g_active and then waits
// for this to fall to the handlers of its own thread, so that no thread is left inside a logger
// that is being destroyed.
std::atomic<int> g_in_flight{0};
thread_local int t_depth = 0;

// Set while this thread runs the handler. The platform passes messages raised inside a handler
// straight to stderr, so the logger's own lines from there are handled directly.
thread_local bool t_in_handler = false;

QString buttonName(QMessageBox::StandardButton button)
{
    return QString::fromLatin1(QMetaEnum::fromType<QMessageBox::StandardButtons>().valueToKey(button));
}

IBoxPresenter::Box makeBox(QMessageBox::Icon icon, const QString& text, const QString& title, QWidget* parent,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok, bool modal = true)
{
    IBoxPresenter::Box box;
    box.icon = icon;
    box.title = title;
    box.text = Logger::stripLogPrefix(text);
    box.buttons = buttons;
    box.modal = modal;
    box.parent = parent;
    return box;
}

} // namespace

Logger::Logger() : _presenter(std::make_unique<MessageBoxPresenter>())
{
    // Back to the platform's handler until init installs ours; keep what was there to chain to.
    _prev_handler = qInstallMessageHandler(nullptr);
    g_prev.store(_prev_handler);
}

Logger::~Logger()
{
    shutdown();
}

bool Logger::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    Utility::logStep(tag(), "ZCore::Logger::init");

    _log_dir = FMT_PATH_2.arg(UtilityModules::Path::dataDir(_data_dir), _log_dir_name);
    _log_file = FMT_FILE_PATH.arg(_log_dir, timeStamp(), _log_file_ext);
    _bytes_total = 0;
    _used_names.clear();
    _reopen_pending = false;

    if (!initDirs() || !initFiles())
        return false;
    if (!attachStream()) {
        showCritical(QStringLiteral("failed to create logger text stream: ") +
                         QString::number(_stream.status()),
                     kCriticalTitle);
        return false;
    }

    g_prev.store(_prev_handler);
    g_active.store(this);
    qInstallMessageHandler(&Logger::messageHandler);

    initCleanup();
    return true;
}

void Logger::setPrimaryInstance(bool primary)
{
    _is_primary_instance = primary;
}

QString Logger::logDir() const
{
    return _log_dir;
}

QString Logger::logFilePath() const
{
    QMutexLocker lock(&_mutex);
    return _log_file;
}

void Logger::closeFile()
{
    QMutexLocker lock(&_mutex);
    detachStream();
    _reopen_pending = false; // closed on purpose: reopenFile opens it again
}

void Logger::reopenFile()
{
    QMutexLocker lock(&_mutex);
    if (!_file.isOpen())
        reopenForAppend();
}

void Logger::shutdown()
{
    // Detach first: whatever logs from here on (singletons destroyed later) goes to the earlier handler.
    if (g_active.load() == this) {
        g_active.store(nullptr);
        const QtMessageHandler current = qInstallMessageHandler(_prev_handler);
        if (current != &Logger::messageHandler)
            qInstallMessageHandler(current); // a later handler is in place: leave it
        // Handlers that took the logger before it was detached finish with it first.
        while (g_in_flight.load() > t_depth)
            std::this_thread::yield();
    }

    QMutexLocker lock(&_mutex);
    _reopen_pending = false;
    if (_file.fileName().isEmpty())
        return;
    _stream.flush();
    _stream.setDevice(nullptr);
    if (!_is_primary_instance && QFile::exists(_log_file)) {
        const QString secondary = secondaryName(_log_file);
        if (_file.rename(secondary))
            _log_file = secondary;
    }
    _file.close();
    _file.setFileName(QString());
}

void Logger::setBoxPresenter(std::unique_ptr<IBoxPresenter> presenter)
{
    _presenter = presenter ? std::move(presenter) : std::make_unique<MessageBoxPresenter>();
}

void Logger::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Counted before g_active is read: shutdown either sees this handler or it sees no logger.
    g_in_flight.fetch_add(1);
    ++t_depth;
    if (Logger* logger = g_active.load()) {
        logger->handleMessage(type, context, message);
    } else if (const QtMessageHandler prev = g_prev.load()) {
        prev(type, context, message);
    }
    --t_depth;
    g_in_flight.fetch_sub(1);
}

void Logger::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool outer = t_in_handler;
    t_in_handler = true;
    _prev_handler(type, context, message);
    const QString line = qFormatLogMessage(type, context, message);
    emit signalNewMessage(line);
    writeLine(line);

    if (type == QtCriticalMsg)
        queueCriticalBox(message);
    else if (type == QtFatalMsg)
        showFatalError(message); // the process ends when the handler returns: show it now
    t_in_handler = outer;
}

void Logger::queueCriticalBox(const QString& message)
{
    // A modal box opened inside the handler would keep the platform's handler busy on this thread
    // for as long as it is open: every line logged meanwhile would bypass the file. The box opens
    // from the event loop instead.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !QCoreApplication::closingDown())
        QMetaObject::invokeMethod(
            app, [message] { showCriticalError(message); }, Qt::QueuedConnection);
    else
        showCriticalError(message); // logs that it is not shown
}

void Logger::logLine(QtMsgType type, const QString& line)
{
    Logger* logger = g_active.load();
    if (t_in_handler && logger) {
        logger->handleMessage(type, QMessageLogContext(), line);
        return;
    }
    if (type == QtInfoMsg)
        qInfo().noquote().nospace() << line;
    else
        qWarning().noquote().nospace() << line;
}

void Logger::logTitled(QtMsgType type, const QString& title, const QString& text)
{
    logLine(type, FMT_TITLED_TEXT.arg(title, text));
}

void Logger::writeLine(const QString& line)
{
    QMutexLocker lock(&_mutex);
    // A file lost by a failed rotation is tried again with every message until it opens.
    if (!_file.isOpen() && !(_reopen_pending && reopenForAppend()))
        return;

    // Written as bytes: a QTextStream shared by the threads that log, even when serialised, lost
    // and repeated lines across rotations.
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    const quint64 n = quint64(bytes.size());
    qint64 before = _file.size();
    if (before > 0 && quint64(before) + n > _rotation_limit) {
        rotateFile();
        if (!_file.isOpen())
            return;
        before = _file.size();
    }
    if (_bytes_total + n > _total_limit)
        cleanupBySize();

    _file.write(bytes);
    _file.flush();
    const qint64 after = _file.size();
    if (after > before)
        _bytes_total += quint64(after - before);
    if (_bytes_total > _total_limit)
        cleanupBySize();
}

bool Logger::initDirs()
{
    Utility::logStep(tag(), "ZCore::Logger::initDirs");
    if (UtilityModules::Path::makeDir(_log_dir, QStringLiteral("LOG_DIR")))
        return true;
    showCritical(QStringLiteral("failed to create dir used to store logs at: ") + _log_dir, kCriticalTitle);
    return false;
}

bool Logger::initFiles()
{
    Utility::logStep(tag(), "ZCore::Logger::initFiles");
    // Another instance started in the same second owns a file of this name: never truncate it.
    if (!openFreshFile(QFileInfo(_log_file).completeBaseName())) {
        showCritical(QStringLiteral("failed to create log file at: ") + _log_file, kCriticalTitle);
        return false;
    }
    qInfo().noquote().nospace() << tag() << " >> created [ LOG_FILE ] at: " << _log_file;
    return true;
}

bool Logger::attachStream()
{
    _stream.setDevice(&_file);
    _stream.setCodec("UTF-8");
    _stream.setGenerateByteOrderMark(false);
    _stream.resetStatus();
    return _stream.status() == QTextStream::Ok;
}

QFileInfoList Logger::listLogFiles() const
{
    return QDir(_log_dir).entryInfoList(
        {QStringLiteral("*.") + _log_file_ext},
        QDir::Files | QDir::Writable | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Time);
}

void Logger::initCleanup()
{
    Utility::logStep(tag(), "ZCore::Logger::initCleanup");
    QMutexLocker lock(&_mutex);
    const QFileInfoList files = listLogFiles();
    const QString current = QFileInfo(_log_file).absoluteFilePath();
    // The current file is spared even when files dated in the future push it out of the newest ones.
    for (int i = _max_files; i < files.size(); ++i) {
        if (files.at(i).absoluteFilePath() != current)
            QFile::remove(files.at(i).absoluteFilePath());
    }
    cleanupBySize();
}

void Logger::cleanupBySize()
{
    const QFileInfoList files = listLogFiles();
    quint64 sum = 0;
    for (const QFileInfo& file : files)
        sum += quint64(file.size());

    const QString current = QFileInfo(_log_file).absoluteFilePath();
    for (int i = files.size() - 1; i >= 0 && sum > _total_limit; --i) {
        const QFileInfo& file = files.at(i);
        if (file.absoluteFilePath() == current)
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            sum -= quint64(file.size());
    }
    _bytes_total = sum;
}

void Logger::rotateFile()
{
    detachStream();

    const QFileInfo info(_log_file);
    QString archive;
    for (int n = 1;; ++n) {
        archive = FMT_FILE_PATH.arg(info.absolutePath(),
                                    QStringLiteral("%1.archive-%2").arg(info.completeBaseName()).arg(n),
                                    _log_file_ext);
        if (!QFile::exists(archive))
            break;
    }
    if (!QFile::rename(_log_file, archive)) {
        reopenForAppend();
        return;
    }
    if (!openFreshFile(timeStamp()))
        reopenForAppend();
}

bool Logger::openFreshFile(const QString& stamp)
{
    for (int k = 0;; ++k) {
        const QString base = k == 0 ? stamp : QStringLiteral("%1-rotation-%2").arg(stamp).arg(k);
        const QString path = FMT_FILE_PATH.arg(_log_dir, base, _log_file_ext);
        if (isNameTaken(path))
            continue;
        _log_file = path;
        _file.setFileName(path);
        // NewOnly: a file made meanwhile by another process is never truncated.
        if (_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) {
            _used_names.insert(path);
            attachStream();
            return true;
        }
        if (!QFile::exists(path))
            return false;
    }
}

bool Logger::isNameTaken(const QString& path) const
{
    // A secondary instance of the same second left its file under the secondary form of the name;
    // this run could not be renamed to it at exit.
    return _used_names.contains(path) || QFile::exists(path) || QFile::exists(secondaryName(path));
}

bool Logger::reopenForAppend()
{
    _file.setFileName(_log_file);
    _reopen_pending = !_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    if (_reopen_pending)
        return false;
    _used_names.insert(_log_file);
    attachStream();
    return true;
}

void Logger::detachStream()
{
    _stream.flush();
    _stream.setDevice(nullptr);
    _file.close();
}

QString Logger::secondaryName(const QString& path) const
{
    // Only the file name's own suffix changes; a folder such as "j.logan" keeps its name.
    const QString suffix = QStringLiteral(".") + _log_file_ext;
    if (!path.endsWith(suffix))
        return path;
    return path.chopped(suffix.size()) + QStringLiteral(".secondary-") + _log_file_ext;
}

QString Logger::timeStamp() const
{
    return _clock().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
}

// ---- message boxes ----

QMessageBox::StandardButton Logger::runBox(const IBoxPresenter::Box& box, EBoxTrigger trigger)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) {
        logBoxNotShown(box);
        return QMessageBox::NoButton;
    }
    // A modal box of a handler waits for the handler to return; one from another thread goes to the GUI
    // thread.
    if (QThread::currentThread() != app->thread() || (box.modal && trigger == EBoxTrigger::HANDLER)) {
        QMetaObject::invokeMethod(
            app, [box] { runBox(box); }, Qt::QueuedConnection);
        return QMessageBox::NoButton;
    }
    const QMessageBox::StandardButton button = instance()._presenter->present(box);
    if (box.modal)
        logTitled(QtWarningMsg, box.title, QStringLiteral(">> dialog result: ") + buttonName(button));
    return button;
}

void Logger::logBoxNotShown(const IBoxPresenter::Box& box)
{
    logTitled(QtWarningMsg, box.title, QStringLiteral(">> box not shown: ") + box.text);
}

QMessageBox::StandardButton Logger::showCritical(const QString& text, const QString& title, QWidget* parent)
{
    return runBox(makeBox(QMessageBox::Critical, text, title, parent));
}

QMessageBox::StandardButton Logger::showCriticalError(const QString& text, QWidget* parent)
{
    return showCritical(text, qtTrId("wb_err_critical_title"), parent);
}

QMessageBox::StandardButton Logger::showFatalError(const QString& text, QWidget* parent)
{
    return showCritical(text, qtTrId("wb_err_fatal_title"), parent);
}

QMessageBox::StandardButton Logger::showTitled(QtMsgType type, QMessageBox::Icon icon, const QString& text,
                                               const QString& title, QWidget* parent,
                                               QMessageBox::StandardButtons buttons, bool modal,
                                               EBoxTrigger trigger)
{
    logTitled(type, title, text);
    return runBox(makeBox(icon, text, title, parent, buttons, modal), trigger);
}

QMessageBox::StandardButton Logger::showInformation(const QString& text, const QString& title,
                                                    QWidget* parent, EBoxTrigger trigger)
{
    return showTitled(QtInfoMsg, QMessageBox::Information, text, title, parent, QMessageBox::Ok, true,
                      trigger);
}

void Logger::showInformationModeless(const QString& text, const QString& title, QWidget* parent)
{
    showTitled(QtInfoMsg, QMessageBox::Information, text, title, parent, QMessageBox::Ok, false);
}

QMessageBox::StandardButton Logger::showQuestion(const QString& text, const QString& title, QWidget* parent)
{
    return showTitled(QtWarningMsg, QMessageBox::Question, text, title, parent,
                      QMessageBox::Yes | QMessageBox::No);
}

QMessageBox::StandardButton Logger::showWarningWithTitle(const QString& text, const QString& title,
                                                         QWidget* parent, EBoxTrigger trigger)
{
    return showTitled(QtWarningMsg, QMessageBox::Warning, text, title, parent, QMessageBox::Ok, true,
                      trigger);
}

void Logger::showWarningModelessWithTitle(const QString& text, const QString& title, QWidget* parent)
{
    showTitled(QtWarningMsg, QMessageBox::Warning, text, title, parent, QMessageBox::Ok, false);
}

QMessageBox::StandardButton Logger::showWarning(const QString& text, QWidget* parent, EBoxTrigger trigger)
{
    return showWarningWithTitle(text, qtTrId("wb_err_warning_title"), parent, trigger);
}

void Logger::showWarningModeless(const QString& text, QWidget* parent)
{
    showWarningModelessWithTitle(text, qtTrId("wb_err_warning_title"), parent);
}

QString Logger::stripLogPrefix(const QString& text)
{
    if (text.startsWith(QLatin1String("<<")))
        return text.mid(2).trimmed();
    const int marker = text.indexOf(QLatin1String(">>"));
    return (marker >= 0 ? text.mid(marker + 2) : text).trimmed();
}

} // namespace ZCore
