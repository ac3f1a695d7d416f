/*
 * Controller of the about page. initPage writes the application version into its label, and
 * loadUIConnections wires the Qt button to open an about box parented to the main window with a
 * translated title. Unloading leaves all clean-up to the base class.
 */
#include "ui/controllers/shared/PCShAbout.h"

#include "core/common/AboutQtBox.h"
#include "core/common/Utility.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace Controller::Shared {

PCShAbout::PCShAbout(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCShAbout");
}

void PCShAbout::initPage()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShAbout::initPage");
    APgController::initPage();
    // This runs after the base initPage. It reads the version set on QCoreApplication and needs
    // _ui to be set by then.
    _ui->l_sh_about_appver_value->setText(QCoreApplication::applicationVersion());
}

bool PCShAbout::loadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShAbout::loadUIConnections");
    // The lambda captures this, and its context is also this, so the connection cannot outlive the
    // controller.
    _ui_connections << connect(_ui->b_sh_about_qt, &QPushButton::released, this,
                               [this] { ZCore::AboutQtBox::show(_parent, qtTrId("wb_pmain_about")); });
    return APgController::loadUIConnections();
}

bool PCShAbout::unloadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShAbout::unloadUIConnections");
    // The base drops every connection the load made, the about box's included.
    return APgController::unloadUIConnections();
}

} // namespace Controller::Shared
