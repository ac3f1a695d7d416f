#pragma once

#include "core/common/TVersion.h"

namespace ZCore {

class MSettings {
public:
    // The application version, written into every profile as "General"/"app_ver".
    static const TVersion& appVersion();
};

} // namespace ZCore
