/*
 * Shows a message box to IBoxPresenter callers. A modal box runs its own event loop and reports
 * the clicked button. A non-modal box is shown and deletes itself when finished. A process without
 * a QApplication only logs the box.
 */
#include "core/common/MessageBoxPresenter.h"

#include "core/common/Logger.h"
#include "core/common/modules/UI.h"

#include <QApplication>

namespace ZCore {

QMessageBox::StandardButton MessageBoxPresenter::present(const Box& box)
{
    // A process without a widget application (a command-line tool) cannot show widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Logger::logBoxNotShown(box);
        return QMessageBox::NoButton;
    }
    if (box.modal) {
        QMessageBox dialog(box.icon, box.title, box.text, box.buttons, box.parent);
        // exec() returns the clicked standard button as an int, and the cast turns it back.
        return static_cast<QMessageBox::StandardButton>(dialog.exec());
    }
    auto* dialog = new QMessageBox(box.icon, box.title, box.text, box.buttons, box.parent);
    dialog->setModal(false);
    UtilityModules::UI::showAndDeleteOnFinish(dialog);
    // A non-modal box has no answer yet, so NoButton is returned.
    return QMessageBox::NoButton;
}

} // namespace ZCore
