#pragma once

#include "core/common/ITaggable.h"

#include <QDialog>

class QFileDialog;

namespace Ui {
class LogWindowUI;
}

// Tool window that shows the log lines as they are written while recording is on, and saves the
// shown lines to a file chosen in its save dialog.
class LogWindow : public QDialog, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    explicit LogWindow(QWidget* parent = nullptr);
    ~LogWindow() override;

    QString tag() const override;

    QFileDialog* saveDialog() const { return _save_dialog; }

public slots:
    void slotRetranslate();
    void slotNewMessage(const QString& new_message);
    void slotSaveHistory();
    void slotProcessSaveHistory(int dialog_result);
    void slotClearHistory();
    void slotToggleEnableRecord();

private:
    void setButtonsEnabled(bool enabled);

    Ui::LogWindowUI* _ui = nullptr;
    QFileDialog* _save_dialog = nullptr;
};
