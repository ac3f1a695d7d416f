/*
 * Loads or unloads the five role services of one device class as a unit. The constructor asserts
 * that every pointer is set; load and unload then call each service's matching step in turn.
 */
#include "core/configurator/AppConfigPreset.h"

#include "core/common/ZAssert.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASDataScan.h"
#include "core/services/abstract/ASDeviceParams.h"
#include "core/services/abstract/ASSettingsUpgrader.h"
#include "core/services/abstract/ASTraces.h"

namespace ZCore {

AppConfigPreset::AppConfigPreset(ZData::Abstract::ASCalibration* cb, ZData::Abstract::ASDataScan* ds,
                                 ZData::Abstract::ASDeviceParams* dp, ZCore::Abstract::ASSettingsUpgrader* su,
                                 ZData::Abstract::ASTraces* tr)
    : _cb(cb), _ds(ds), _dp(dp), _su(su), _tr(tr)
{
    // The pointers are not owned; they come from the repository's singletons and must outlive the
    // preset.
    Z_ASSERT((_cb) != nullptr);
    Z_ASSERT((_ds) != nullptr);
    Z_ASSERT((_dp) != nullptr);
    Z_ASSERT((_su) != nullptr);
    Z_ASSERT((_tr) != nullptr);
}

// The call runs inside the assertion, so a false result is reported and the switch goes on.
#define Z_PRESET_STEP(service, step)                                                                         \
    do {                                                                                                     \
        Z_ASSERT((service) != nullptr);                                                                      \
        if (service)                                                                                         \
            Z_ASSERT(service->step());                                                                       \
    } while (false)

void AppConfigPreset::load()
{
    // The order is calibration, data scan, device parameters, settings upgrader, traces.
    Z_PRESET_STEP(_cb, load);
    Z_PRESET_STEP(_ds, load);
    Z_PRESET_STEP(_dp, load);
    Z_PRESET_STEP(_su, load);
    Z_PRESET_STEP(_tr, load);
}

void AppConfigPreset::unload()
{
    // Unloading keeps the load order rather than reversing it, so calibration unloads first and
    // traces last.
    Z_PRESET_STEP(_cb, unload);
    Z_PRESET_STEP(_ds, unload);
    Z_PRESET_STEP(_dp, unload);
    Z_PRESET_STEP(_su, unload);
    Z_PRESET_STEP(_tr, unload);
}

#undef Z_PRESET_STEP

} // namespace ZCore
