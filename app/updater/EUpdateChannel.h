#pragma once

#include "core/common/EnumPrinter.h"

namespace ZApp::Updater {

// Section of the update manifest the application follows; the printed name is the section's key.
enum class EUpdateChannel { DEV = 0, RELEASE = 1 };

} // namespace ZApp::Updater

// "dev" or "release".
template <> QString EnumPrinter::toString<ZApp::Updater::EUpdateChannel>(ZApp::Updater::EUpdateChannel value);
