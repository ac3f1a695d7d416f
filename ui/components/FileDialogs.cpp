/*
 * Builds and configures Qt file dialogs and reads their results. make sets the modes, and
 * acceptedFile turns a finished result into the chosen path. showFileNextTime and restoreFolder
 * point a dialog at a folder before it next opens, the latter from a settings value.
 */
#include "ui/components/FileDialogs.h"

#include "core/common/Utility.h"
#include "core/common/modules/Path.h"
#include "core/managers/stm/ZSettings.h"

#include <QDir>
#include <QFileInfo>

namespace Ui::Components {

QFileDialog* FileDialogs::make(QWidget* parent, QFileDialog::AcceptMode accept_mode,
                               QFileDialog::FileMode file_mode, const QString& default_suffix)
{
    // The dialog is a child of parent, so Qt deletes it with the parent; with a null parent the
    // caller owns it.
    auto* dialog = new QFileDialog(parent, QString(), QString(), QString());
    dialog->setAcceptMode(accept_mode);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setFileMode(file_mode);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setDefaultSuffix(default_suffix);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::optional<QString> FileDialogs::acceptedFile(const QFileDialog* dialog, int dialog_result,
                                                 const QString& tag, const QString& name)
{
    // The result is checked before the dialog, so a rejection is logged even when no dialog is
    // passed.
    if (dialog_result != QDialog::Accepted) {
        ZCore::Utility::logLine(tag, QtDebugMsg, QStringLiteral(">> %1 dialog wasn't accepted").arg(name));
        return std::nullopt;
    }
    if (!dialog)
        return std::nullopt;
    // value(0) yields an empty string when nothing is selected, so an accepted dialog can still
    // return an engaged but empty path.
    return dialog->selectedFiles().value(0);
}

void FileDialogs::showFileNextTime(QFileDialog* dialog, const QString& file)
{
    if (!dialog || file.isEmpty())
        return;
    const QFileInfo info(file);
    // canonicalPath resolves links and gives an empty string for a folder that no longer exists.
    dialog->setDirectory(info.absoluteDir().canonicalPath());
    dialog->selectFile(info.fileName());
}

QString FileDialogs::restoreFolder(QFileDialog* dialog, ZCore::ZSettings& settings, const QString& key,
                                   const QString& fallback, const QString& tag)
{
    const YAML::Node node = settings.value(key);
    QString folder = node.IsDefined() && node.IsScalar() ? node.as<QString>(QString()) : QString();
    if (!ZCore::UtilityModules::Path::dirExists(folder)) {
        ZCore::Utility::logLine(
            tag, QtWarningMsg,
            QStringLiteral(">> dir for %1 cannot be accessed. Falling back to default path: ").arg(key) +
                fallback);
        folder = fallback;
    }
    if (dialog)
        dialog->setDirectory(folder);
    return folder;
}

} // namespace Ui::Components
