#pragma once

#include "core/common/TVersion.h"

#include <QString>

namespace ZCore::Abstract::SU {

// What a settings upgrade needs of the running application. The settings manager hands it in,
// so that the upgraders and their transforms depend on no manager and no configurator.
struct TUpgradeContext {
    // Profiles newer than this are refused; an open end of a transform chain closes here.
    TVersion app_version = TVersion::failed();
    // Name of the active device class, as written into "General"/"app_module".
    QString app_module;
};

} // namespace ZCore::Abstract::SU
