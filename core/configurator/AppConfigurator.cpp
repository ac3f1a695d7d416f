/*
 * Singleton that keeps one AppConfigPreset per device class and switches the active one. init
 * builds a preset for every class from ServicesRepo and then resolves the services' dependencies.
 * loadPreset unloads the old preset before it loads the new one and emits the changing, changed
 * and post-changed signals around the switch. current and presetFor read the preset map, falling
 * back to DEFAULT where asked.
 */
#include "core/configurator/AppConfigurator.h"
#include "core/common/Utility.h"

#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"

#include <QDebug>

using ZData::EDeviceClasses;

namespace ZCore {

AppConfigurator::AppConfigurator()
{
    // Registers the enum with the meta-type system so that signalChangedPreset can carry it over
    // queued connections.
    qRegisterMetaType<ZData::EDeviceClasses>("ZData::EDeviceClasses");
}

AppConfigurator::~AppConfigurator()
{
    // The presets own no services, so clearing them frees only the preset objects; -1 marks that
    // no class is active.
    _presets.clear();
    _active_device_class = EDeviceClasses(-1);
}

QString AppConfigurator::tag() const
{
    return QStringLiteral("AppConfigurator");
}

bool AppConfigurator::init()
{
    Utility::logStep(tag(), "ZCore::AppConfigurator::init");
    // Classes run from 0 to _COUNT - 1, so every class gets a preset and a later addPreset only
    // replaces one.
    for (int device_class = 0; device_class < int(EDeviceClasses::_COUNT); ++device_class)
        addPreset(EDeviceClasses(device_class));
    // ServicesRepo::init must have run before this call: with empty lists every lookup is null,
    // and the preset constructor asserts on that.
    ServicesRepo::initDependencies();
    emit signalInitialized();
    return true;
}

void AppConfigurator::addPreset(EDeviceClasses device_class)
{
    // The map owns the preset; assigning over an existing key destroys the old preset.
    _presets[device_class] = std::make_unique<AppConfigPreset>(
        ServicesRepo::calibration(device_class), ServicesRepo::dataScan(device_class),
        ServicesRepo::deviceParams(device_class), ServicesRepo::settingsUpgrader(device_class),
        ServicesRepo::traces(device_class));
}

void AppConfigurator::loadPreset(EDeviceClasses device_class)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> loading app config preset for: ") +
                                EnumPrinter::toDisplayName(device_class));
    emit signalChangingPreset();

    // After init every class has a preset, so this fallback only matters for a class value outside
    // the table.
    if (!find(device_class)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> there's no known app config preset for this device class, "
                                               "thus the default one'll be used"));
        device_class = EDeviceClasses::DEFAULT;
    }

    // Asking again for the active class only logs; no service is loaded twice and
    // signalChangedPreset is not emitted.
    if (device_class == _active_device_class) {
        ZCore::Utility::logLine(
            tag(), QtInfoMsg,
            QStringLiteral(">> target app config preset's been already loaded, no changes needed"));
    } else {
        // On the first switch the active class is -1, which has no entry, so nothing is unloaded.
        if (AppConfigPreset* old_preset = find(_active_device_class))
            old_preset->unload();
        _active_device_class = device_class;
        if (AppConfigPreset* new_preset = find(_active_device_class))
            new_preset->load();
        emit signalChangedPreset(_active_device_class);
    }

    emit signalPostChangedPreset();
}

AppConfigPreset* AppConfigurator::current() const
{
    // The assertion catches calls made before any loadPreset.
    Z_ASSERT(_active_device_class != ZData::EDeviceClasses(-1));
    return find(_active_device_class);
}

AppConfigPreset* AppConfigurator::presetFor(EDeviceClasses device_class) const
{
    if (AppConfigPreset* preset = find(device_class))
        return preset;
    return find(EDeviceClasses::DEFAULT);
}

AppConfigPreset* AppConfigurator::find(EDeviceClasses device_class) const
{
    const auto it = _presets.find(device_class);
    // Looks up only; a missing class gives null and never adds an entry to the map.
    return it == _presets.end() ? nullptr : it->second.get();
}

} // namespace ZCore
