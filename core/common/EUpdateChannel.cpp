/*
 * Maps each update channel to its lower-case manifest section name.
 */
#include "core/common/EUpdateChannel.h"

namespace EnumPrinter {

template <> QString toString<ZApp::Updater::EUpdateChannel>(ZApp::Updater::EUpdateChannel value)
{
    using E = ZApp::Updater::EUpdateChannel;
    switch (value) {
    case E::DEV:
        return QStringLiteral("dev");
    case E::RELEASE:
        return QStringLiteral("release");
    }
    // Any other value logs a warning and returns its number.
    return unknown(value);
}

} // namespace EnumPrinter
