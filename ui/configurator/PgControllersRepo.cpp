/*
 * Creates every page controller once and delays the costly part, building its page and running
 * initDependencies and initPage, until it is needed. populateLists takes the window, registers
 * each device class's controllers as waiting and prepares the shared ones at once. A waiting
 * controller is prepared when its page becomes the stack's current page, through the
 * currentChanged handler, or when getControllers is asked for its class. Taking a controller out
 * of _unprepared is what marks it prepared, so these paths prepare it at most once.
 */
#include "ui/configurator/PgControllersRepo.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/controllers/BEX/PCBEXCharts.h"
#include "ui/controllers/HX/PCHXCalib.h"
#include "ui/controllers/HX/PCHXCharts.h"
#include "ui/controllers/HX/PCHXMarkers.h"
#include "ui/controllers/HX/PCHXScan.h"
#include "ui/controllers/HX/PCHXTraces.h"
#include "ui/controllers/KMO/PCKMOCharts.h"
#include "ui/controllers/KMO/PCKMOGenerator.h"
#include "ui/controllers/KMO/PCKMOMarkers.h"
#include "ui/controllers/KMO/PCKMOScan.h"
#include "ui/controllers/KMO/PCKMOTraces.h"
#include "ui/controllers/TQ/PCTQCalib.h"
#include "ui/controllers/TQ/PCTQCharts.h"
#include "ui/controllers/TQ/PCTQMarkers.h"
#include "ui/controllers/TQ/PCTQScan.h"
#include "ui/controllers/TQ/PCTQTraces.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/qft/PCQFTSettings.h"
#include "ui/controllers/shared/PCShAbout.h"
#include "ui/controllers/shared/PCShDevice.h"
#include "ui/controllers/shared/PCShSettings.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QStackedWidget>

namespace UI::UIConfig {

QString PgControllersRepo::tag() const
{
    return QStringLiteral("PgControllersRepo");
}

void PgControllersRepo::populateLists(MainWindow* main_window)
{
    ZCore::Utility::logStep(tag(), "UI::UIConfig::PgControllersRepo::populateLists");
    // setMainWindow comes first: both list builders read the window and the UI it sets.
    setMainWindow(main_window);
    populateClassLists();
    populateSharedList();
}

void PgControllersRepo::populateClassLists()
{
    Z_ASSERT((_ui) != nullptr);
    if (!_ui)
        return;
    // Class by class (TQ, HX, QF test, KMO, BEX); the shared pages follow in populateSharedList.
    const auto addControllers = [this](ZData::EDeviceClasses device_class,
                                       const ControllerList& controllers) {
        // Appended in the order given, which is the menu order; each new controller waits in
        // _unprepared until its page is built.
        _controllers[device_class].append(controllers);
        for (Controller::Abstract::APgController* controller : controllers)
            _unprepared.insert(controller);
    };
    // Each controller gets the window, its own page widget of the UI and a name string; the
    // classes reuse the same name strings for their own pages.
    addControllers(
        ZData::EDeviceClasses::VNA_TQ,
        {new Controller::TQ::PCTQScan(_main_window, _ui->p_tq_scan, QStringLiteral("wb_pmain_scan")),
         new Controller::TQ::PCTQCharts(_main_window, _ui->p_tq_charts, QStringLiteral("wb_pmain_charts")),
         new Controller::TQ::PCTQTraces(_main_window, _ui->p_tq_traces, QStringLiteral("wb_pmain_traces")),
         new Controller::TQ::PCTQMarkers(_main_window, _ui->p_tq_markers, QStringLiteral("wb_pmain_markers")),
         new Controller::TQ::PCTQCalib(_main_window, _ui->p_tq_calibration,
                                       QStringLiteral("wb_pmain_calibration"))});
    addControllers(
        ZData::EDeviceClasses::VNA_HX,
        {new Controller::HX::PCHXScan(_main_window, _ui->p_hx_scan, QStringLiteral("wb_pmain_scan")),
         new Controller::HX::PCHXCharts(_main_window, _ui->p_hx_charts, QStringLiteral("wb_pmain_charts")),
         new Controller::HX::PCHXTraces(_main_window, _ui->p_hx_traces, QStringLiteral("wb_pmain_traces")),
         new Controller::HX::PCHXMarkers(_main_window, _ui->p_hx_markers, QStringLiteral("wb_pmain_markers")),
         new Controller::HX::PCHXCalib(_main_window, _ui->p_hx_calibration,
                                       QStringLiteral("wb_pmain_calibration"))});
    addControllers(ZData::EDeviceClasses::VNA_QF_TEST,
                   {new Controller::QFT::PCQFTSettings(_main_window, _ui->p_qft_settings,
                                                       QStringLiteral("wb_pqft_settings"))});
    addControllers(
        ZData::EDeviceClasses::KMO,
        {new Controller::KMO::PCKMOScan(_main_window, _ui->p_kmo_scan, QStringLiteral("wb_pmain_scan")),
         new Controller::KMO::PCKMOGenerator(_main_window, _ui->p_kmo_generator,
                                             QStringLiteral("wb_pmain_generator")),
         new Controller::KMO::PCKMOCharts(_main_window, _ui->p_kmo_charts, QStringLiteral("wb_pmain_charts")),
         new Controller::KMO::PCKMOTraces(_main_window, _ui->p_kmo_traces, QStringLiteral("wb_pmain_traces")),
         new Controller::KMO::PCKMOMarkers(_main_window, _ui->p_kmo_markers,
                                           QStringLiteral("wb_pmain_markers"))});
    addControllers(ZData::EDeviceClasses::BEX,
                   {new Controller::BEX::PCBEXCharts(_main_window, _ui->p_bex_charts,
                                                     QStringLiteral("wb_pmain_charts"))});
    // The page the stack shows is built now, as it is drawn with the first frame.
    if (_ui->nav_bar_menu)
        preparePage(_ui->nav_bar_menu->currentIndex());
}

void PgControllersRepo::setMainWindow(MainWindow* main_window)
{
    _main_window = main_window;
    Z_ASSERT((_main_window) != nullptr);
    _ui = _main_window ? _main_window->getUi() : nullptr;
    Z_ASSERT((_ui) != nullptr);
    // Drops the handler of an earlier call, so taking a new window never leaves two page handlers;
    // disconnecting an unset connection does nothing.
    QObject::disconnect(_page_shown);
    if (_ui && _ui->nav_bar_menu)
        _page_shown = QObject::connect(_ui->nav_bar_menu, &QStackedWidget::currentChanged, _main_window,
                                       [this](int page_idx) { preparePage(page_idx); });
}

void PgControllersRepo::populateSharedList()
{
    Z_ASSERT((_ui) != nullptr);
    if (!_ui)
        return;
    // Created once and kept for the whole run, like every page controller.
    auto* device =
        new Controller::Shared::PCShDevice(_main_window, _ui->p_sh_device, QStringLiteral("wb_pmain_device"));
    auto* settings = new Controller::Shared::PCShSettings(_main_window, _ui->p_sh_settings,
                                                          QStringLiteral("wb_pmain_settings"));
    QObject::connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, device,
                     &Controller::Shared::PCShDevice::slotThemeChanged);
    // Shared controllers are prepared at once rather than deferred, in the order device, settings,
    // about.
    registerSharedControllers(
        {device, settings,
         new Controller::Shared::PCShAbout(_main_window, _ui->p_sh_about, QStringLiteral("wb_pmain_about"))});
}

void PgControllersRepo::initControllers(const ControllerList& controllers)
{
    // Every page of the batch is built before any controller resolves its dependencies; without a
    // window no page is built, but initialisation still runs.
    if (_main_window)
        for (Controller::Abstract::APgController* controller : controllers)
            _main_window->buildPage(controller->targetPage());
    // All initDependencies calls finish before the first initPage, so a page's setup can rely on
    // every controller of the batch having its dependencies.
    for (Controller::Abstract::APgController* controller : controllers)
        controller->initDependencies();
    for (Controller::Abstract::APgController* controller : controllers)
        controller->initPage();
}

void PgControllersRepo::registerControllers(ZData::EDeviceClasses device_class,
                                            const ControllerList& controllers)
{
    // Prepared here directly, these controllers never enter _unprepared, so later preparation
    // passes skip them.
    initControllers(controllers);
    _controllers[device_class].append(controllers);
}

void PgControllersRepo::prepareControllers(const ControllerList& controllers)
{
    ControllerList pending;
    // QSet::remove answers true only for a controller still waiting, so prepared ones and repeats
    // in the list are dropped and each controller is prepared once.
    for (Controller::Abstract::APgController* controller : controllers)
        if (_unprepared.remove(controller))
            pending.append(controller);
    if (pending.isEmpty())
        return;
    initControllers(pending);
    // The configurator's ready report went out before these pages existed.
    if (UI::UIConfigurator::instance().isInitialized())
        for (Controller::Abstract::APgController* controller : qAsConst(pending))
            controller->catchUpUICInitialized();
}

void PgControllersRepo::preparePage(int page_idx)
{
    // Page 0 and negative indices, such as -1 for an empty stack, are never prepared here.
    if (page_idx <= 0)
        return;
    // Stops at the first waiting controller whose pageIdx matches; prepareControllers then takes
    // it out of _unprepared, so showing the page again finds nothing.
    for (Controller::Abstract::APgController* controller : qAsConst(_unprepared))
        if (controller->pageIdx() == page_idx) {
            prepareControllers({controller});
            return;
        }
}

void PgControllersRepo::registerSharedControllers(const ControllerList& controllers)
{
    initControllers(controllers);
    _shared_controllers.append(controllers);
}

PgControllersRepo::ControllerList PgControllersRepo::getControllers(ZData::EDeviceClasses device_class)
{
    // For a class whose current page was already prepared, only its other controllers are prepared
    // now; a class with no registered controllers gives an empty list and nothing runs.
    const ControllerList controllers = _controllers.value(device_class);
    prepareControllers(controllers);
    return controllers;
}

PgControllersRepo::ControllerList
PgControllersRepo::registeredControllers(ZData::EDeviceClasses device_class) const
{
    // May hold controllers whose pages are not built yet; nothing is prepared here.
    return _controllers.value(device_class);
}

} // namespace UI::UIConfig
