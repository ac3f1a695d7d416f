#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace ZCore {
class ZSettings;
} // namespace ZCore

namespace Ui::Components {

// The pages' file dialogs: made once per load, opened without blocking and answered on finished(int).
class FileDialogs {
public:
    // Empty caption, folder and filter; detail view; overwriting is confirmed; application modal.
    static QFileDialog* make(QWidget* parent, QFileDialog::AcceptMode accept_mode,
                             QFileDialog::FileMode file_mode, const QString& default_suffix);
    // The first file of an accepted dialog; nothing, with the debug line "<tag> >> <name> dialog wasn't
    // accepted", for any other result.
    static std::optional<QString> acceptedFile(const QFileDialog* dialog, int dialog_result,
                                               const QString& tag, const QString& name);
    // The dialog opens next time in the file's folder, with the file selected.
    static void showFileNextTime(QFileDialog* dialog, const QString& file);
    // Opens the dialog in the folder that the key of the settings' open group names; a missing key or a
    // folder that is no longer there is logged as a warning and the fallback folder taken instead. Returns
    // the folder taken, for a dialog that is built later; a null dialog is left alone.
    static QString restoreFolder(QFileDialog* dialog, ZCore::ZSettings& settings, const QString& key,
                                 const QString& fallback, const QString& tag);
};

} // namespace Ui::Components
