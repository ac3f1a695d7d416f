/*
 * Names each update channel by its manifest section key.
 */
#include "app/updater/EUpdateChannel.h"

template <> QString EnumPrinter::toString<ZApp::Updater::EUpdateChannel>(ZApp::Updater::EUpdateChannel value)
{
    switch (value) {
    case ZApp::Updater::EUpdateChannel::DEV:
        return QStringLiteral("dev");
    case ZApp::Updater::EUpdateChannel::RELEASE:
        return QStringLiteral("release");
    }
    // Reached only by values outside both enumerators.
    return unknown(value);
}
