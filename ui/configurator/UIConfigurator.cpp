/*
 * Keeps one UIPreset per device class and switches which one is active when the app configurator
 * reports a new preset. init registers the six presets, gives the DEFAULT preset its chart views
 * at once and connects the configurator's signal. loadPreset then unloads the active preset and
 * the shared controllers, loads the target preset, and reloads the shared controllers, with
 * signals emitted before, during and after the switch. _active_device_class, with -1 meaning no
 * preset is active, decides whether a load has nothing to do and whether an unload has anything to
 * undo.
 */
#include "ui/configurator/UIConfigurator.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigurator.h"
#include "ui/configurator/ChartsRepo.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIPreset.h"
#include "ui/controllers/abstract/APgController.h"

namespace UI {

// UIPreset declares no destructor, so deleting a preset frees only its own containers, not the
// chart views and controllers they point to.
UIConfigurator::~UIConfigurator()
{
    qDeleteAll(_presets);
    _presets.clear();
    // -1 is the "no active preset" value that unloadActive and getActivePreset test for.
    _active_device_class = ZData::EDeviceClasses(-1);
}

QString UIConfigurator::tag() const
{
    return QStringLiteral("UIConfigurator");
}

bool UIConfigurator::init()
{
    using ZData::EDeviceClasses;
    ZCore::Utility::logStep(tag(), "UI::UIConfigurator::init");
    // The second argument is the arrangement a preset starts from: VNA_TQ and VNA_HX start from
    // arrangement 1, the other classes from 0.
    addPreset(EDeviceClasses::DEFAULT, 0);
    addPreset(EDeviceClasses::VNA_TQ, 1);
    addPreset(EDeviceClasses::VNA_HX, 1);
    addPreset(EDeviceClasses::VNA_QF_TEST, 0);
    addPreset(EDeviceClasses::KMO, 0);
    addPreset(EDeviceClasses::BEX, 0);
    // The window's grid starts with the default class's views; the others come with their preset.
    _presets.value(EDeviceClasses::DEFAULT)->takeChartViews();
    // Qt::UniqueConnection stops a second init call from connecting the slot again, which would
    // run loadPreset twice for each change.
    connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
            &UIConfigurator::slotChangedPreset, Qt::UniqueConnection);
    _initialized = true;
    emit signalInitialized();
    return true;
}

// Builds a preset for the class from the controller and chart repositories. It replaces and
// deletes any preset already registered for that class, so a duplicate call keeps only the last
// one.
void UIConfigurator::addPreset(ZData::EDeviceClasses device_class, quint32 default_arrange_idx)
{
    const UIConfig::ChartsRepo& charts = UIConfig::ChartsRepo::instance();
    auto* preset = new UIPreset;
    preset->_device_class = device_class;
    preset->_default_arrange_idx = default_arrange_idx;
    // Their pages are built when the preset first loads.
    preset->_controllers = UIConfig::PgControllersRepo::instance().registeredControllers(device_class);
    // Arrangements are fetched by the class's arrangement set id, not by the class itself.
    preset->_chart_arranges = charts.getArrangements(charts.getArrangementSetId(device_class));
    // value gives nullptr for a class not yet registered, and deleting nullptr does nothing, so
    // the first registration needs no check.
    delete _presets.value(device_class, nullptr);
    _presets.insert(device_class, preset);
}

void UIConfigurator::slotChangedPreset(ZData::EDeviceClasses new_device_class)
{
    loadPreset(new_device_class);
}

// A class without a preset loads DEFAULT instead. For example, an unregistered class while DEFAULT
// is already active ends on the early return below, changing nothing.
void UIConfigurator::loadPreset(ZData::EDeviceClasses device_class)
{
    using ZData::EDeviceClasses;
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> loading UI config preset for: ") +
                                EnumPrinter::toDisplayName(device_class));
    if (!_presets.contains(device_class)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> there's no known UI config preset for this device class, "
                                               "thus the default one'll be used"));
        device_class = EDeviceClasses::DEFAULT;
    }
    // The pre and post signals are emitted on every call, even when nothing changes.
    // signalChangingPreset is emitted only when an active preset was unloaded, and
    // signalChangedPreset only when a switch actually happened.
    emit signalPreChangingPreset();
    if (device_class == _active_device_class) {
        ZCore::Utility::logLine(
            tag(), QtInfoMsg, QStringLiteral(">> target UI preset's been already loaded, no changes needed"));
        emit signalPostChangedPreset();
        return;
    }
    // The unload must come before _active_device_class is overwritten, because unloadActive uses
    // that field to find the preset to unload.
    if (unloadActive())
        emit signalChangingPreset();
    _active_device_class = device_class;
    if (UIPreset* preset = _presets.value(device_class, nullptr))
        preset->load();
    // Shared controllers load after the preset's own controllers. They need loading on every
    // switch because unloadActive unloaded them.
    for (Controller::Abstract::APgController* shared_controller :
         UIConfig::PgControllersRepo::instance().getSharedControllers())
        Z_ASSERT(shared_controller->load());
    emit signalChangedPreset();
    emit signalPostChangedPreset();
}

void UIConfigurator::unloadPreset()
{
    if (unloadActive())
        ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> unloaded the active UI config preset"));
}

// The preset unloads before the shared controllers, which is the reverse of the order loadPreset
// loads them in.
bool UIConfigurator::unloadActive()
{
    if (_active_device_class == ZData::EDeviceClasses(-1))
        return false;
    if (UIPreset* active = _presets.value(_active_device_class, nullptr))
        active->unload();
    for (Controller::Abstract::APgController* shared_controller :
         UIConfig::PgControllersRepo::instance().getSharedControllers())
        Z_ASSERT(shared_controller->unload());
    _active_device_class = ZData::EDeviceClasses(-1);
    return true;
}

UIPreset* UIConfigurator::getActivePreset() const
{
    Z_ASSERT(_active_device_class != ZData::EDeviceClasses(-1));
    // The result can also be null when the active class has no entry, but loadPreset prevents that
    // by falling back to DEFAULT.
    return _presets.value(_active_device_class, nullptr);
}

UIPreset* UIConfigurator::presetFor(ZData::EDeviceClasses device_class) const
{
    if (UIPreset* preset = _presets.value(device_class, nullptr))
        return preset;
    return _presets.value(ZData::EDeviceClasses::DEFAULT, nullptr);
}

// A pageIdx() of 0 or below never matches, so page 0 always maps to 0. Example: for page_idx 3, a
// controller of the active preset or a shared controller with pageIdx() 3 makes the result 3. If
// the only page-3 controller belongs to another class's preset, the result is 0.
uint UIConfigurator::getLoadedPageIdx(uint page_idx) const
{
    const UIPreset* active = getActivePreset();
    // Before any preset is loaded, only the menu page can be shown.
    if (!active)
        return 0;
    const auto owns = [page_idx](const Controller::Abstract::APgController* controller) {
        return controller && controller->pageIdx() > 0 && uint(controller->pageIdx()) == page_idx;
    };
    for (const Controller::Abstract::APgController* controller : active->_controllers)
        if (owns(controller))
            return page_idx;
    for (const Controller::Abstract::APgController* controller :
         UIConfig::PgControllersRepo::instance().getSharedControllers())
        if (owns(controller))
            return page_idx;
    return 0;
}

} // namespace UI
