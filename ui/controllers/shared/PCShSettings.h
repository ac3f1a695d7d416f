#pragma once

#include "core/common/ISettingsRestorable.h"
#include "ui/controllers/abstract/APgController.h"

#include <QPointer>

class QFileDialog;

namespace Controller::Shared {

// The settings page, shown with every device class: interface language, light or dark theme, saving and
// loading a settings profile through file dialogs, and the application data folder. Keeps the dialogs'
// folders, the theme and the markers' default outline colours in the current profile, and is the one
// source of theme changes.
class PCShSettings : public Abstract::APgController, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    PCShSettings(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCShSettings() override;

    void initPage() override;

    // Built on first use, in the restored folder, titled in the current language.
    QFileDialog* saveDialog();
    QFileDialog* loadDialog();

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

signals:
    // 0 light, 1 dark.
    void signalThemeChanged(int themeIndex);

public slots:
    void slotRetranslate() override;
    void slotSelectedLanguage(int index);
    void slotOpenAppDataFolder();
    void slotOpenLogWindow();
    void slotPresetSaveFile();
    void slotProcessPresetSaveFile(int dialog_result);
    void slotPresetLoadFile();
    void slotProcessPresetLoadFile(int dialog_result);
    // Applies the theme and announces it; the theme in use already, or an unknown one, changes nothing.
    void slotSelectedTheme(int index);

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

private:
    void logLine(QtMsgType type, const QString& text) const;
    void retranslateDialogs();

    // Never created here: its button stays hidden.
    QPointer<QWidget> _log_window;
    // Parented by the main window; null until first opened, and again after unloadResources. Building
    // them when the preset loads cost a noticeable share of the start-up.
    QPointer<QFileDialog> _save_dialog;
    QPointer<QFileDialog> _load_dialog;
    // The folders the last restore found, for dialogs not built yet.
    QString _save_folder;
    QString _load_folder;
};

} // namespace Controller::Shared
