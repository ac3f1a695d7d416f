/*
 * Shows the logger's messages in a text view while the record box is checked, and writes the shown
 * text to a file picked in a save dialog. The constructor wires the buttons, the dialog's finished
 * signal and language reloads, then applies the record box's state. Each message enables the save
 * and clear buttons, and clearing disables them again. Saving runs in two steps: the save button
 * opens the dialog without blocking, and slotProcessSaveHistory writes the file once the dialog
 * reports its result.
 */
#include "LogWindow.h"
#include "ui_LogWindow.h"

#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/MLocalization.h"

#include <QFileDialog>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

LogWindow::LogWindow(QWidget* parent)
    : QDialog(parent), _ui(new Ui::LogWindowUI), _save_dialog(new QFileDialog(this))
{
    _ui->setupUi(this);
    _save_dialog->setAcceptMode(QFileDialog::AcceptSave);
    _save_dialog->setFileMode(QFileDialog::AnyFile);
    // Sets the titles and the dialog's filters before the window is first shown.
    slotRetranslate();

    connect(_ui->logwin_b_save, &QPushButton::released, this, &LogWindow::slotSaveHistory);
    connect(_ui->logwin_b_clear, &QPushButton::released, this, &LogWindow::slotClearHistory);
    connect(_ui->logwin_cb_record, &QCheckBox::stateChanged, this, &LogWindow::slotToggleEnableRecord);
    connect(_save_dialog, &QFileDialog::finished, this, &LogWindow::slotProcessSaveHistory);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &LogWindow::slotRetranslate);
    // Applies the record box's initial state, which stateChanged does not report.
    slotToggleEnableRecord();
}

LogWindow::~LogWindow()
{
    delete _ui;
}

QString LogWindow::tag() const
{
    return QStringLiteral("LogWindow");
}

void LogWindow::slotRetranslate()
{
    setWindowTitle(qtTrId("logwin_window_title"));
    _ui->logwin_b_save->setText(qtTrId("logwin_save_log_history_file"));
    _ui->logwin_cb_record->setText(qtTrId("logwin_enable_record"));
    _ui->logwin_b_clear->setText(qtTrId("logwin_clear_log_history"));

    _save_dialog->setWindowTitle(qtTrId("wb_log_save_dialog_title"));
    const QString filter = qtTrId("wb_log_file_filters");
    _save_dialog->setNameFilter(filter);
    const QStringList filters = ZCore::UtilityModules::ZMath::splitFilters(filter);
    // With two or more filters the second is preselected; with fewer the dialog keeps its own
    // choice.
    if (filters.size() >= 2)
        _save_dialog->selectNameFilter(filters.at(1));
}

void LogWindow::slotNewMessage(const QString& new_message)
{
    // As plain text: a line holding "<...>" must show and save as it was logged.
    QTextCursor cursor(_ui->logwin_te_history->document());
    cursor.movePosition(QTextCursor::End);
    // The first message goes into the empty first block; each later one opens a new block, so
    // every message is one line.
    if (!_ui->logwin_te_history->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(new_message);
    setButtonsEnabled(true);
}

void LogWindow::slotSaveHistory()
{
    if (_ui->logwin_te_history->document()->isEmpty())
        return;
    // open() returns at once; the answer comes back through finished.
    _save_dialog->open();
}

void LogWindow::slotProcessSaveHistory(int dialog_result)
{
    if (dialog_result != QDialog::Accepted) {
        ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> save dialog wasn't accepted"));
        return;
    }
    const QStringList files = _save_dialog->selectedFiles();
    const QString path = files.isEmpty() ? QString() : files.first();
    // Written beside the target and renamed over it, so a failed save leaves an existing file whole.
    QSaveFile file(path);
    // An empty selection counts as a failed save and logs with an empty path.
    bool saved = !path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (saved) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream.setGenerateByteOrderMark(false);
        stream << _ui->logwin_te_history->document()->toPlainText();
        stream.flush();
        // Commits only when the stream wrote cleanly; an uncommitted save file is discarded and
        // the target left as it was.
        saved = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!saved)
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_log_cant_create_file") + path);
}

void LogWindow::slotClearHistory()
{
    _ui->logwin_te_history->clear();
    setButtonsEnabled(false);
}

void LogWindow::slotToggleEnableRecord()
{
    ZCore::Logger& logger = ZCore::Logger::instance();
    // Disconnecting first means repeated toggles never connect the slot twice.
    disconnect(&logger, &ZCore::Logger::signalNewMessage, this, &LogWindow::slotNewMessage);
    if (_ui->logwin_cb_record->checkState() == Qt::Checked)
        connect(&logger, &ZCore::Logger::signalNewMessage, this, &LogWindow::slotNewMessage);
}

void LogWindow::setButtonsEnabled(bool enabled)
{
    _ui->logwin_b_save->setEnabled(enabled);
    _ui->logwin_b_clear->setEnabled(enabled);
}
