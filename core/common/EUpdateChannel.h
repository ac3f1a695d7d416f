#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZApp::Updater {

// Update channel; its text is the name of the manifest section the updater reads.
enum class EUpdateChannel : qint32 { DEV = 0, RELEASE = 1 };

} // namespace ZApp::Updater

namespace EnumPrinter {
template <> QString toString<ZApp::Updater::EUpdateChannel>(ZApp::Updater::EUpdateChannel value);
} // namespace EnumPrinter
