/*
 * Runs the generated main window form's setup and retranslation on the caller's window.
 */
#include "support/FormProbe.h"

#include "ui/forms/MainWindowUi.h"

namespace FormProbe {

void setupForm(Ui::MainWindow& ui, QMainWindow& window)
{
    ui.setupUi(&window);
}

void retranslateForm(Ui::MainWindow& ui, QMainWindow& window)
{
    ui.retranslateUi(&window);
}

} // namespace FormProbe
