/*
 * An updater whose init does nothing and always reports success.
 */
#include "app/AppUpdater.h"

namespace ZApp::Updater {

QString AppUpdater::tag() const
{
    return QStringLiteral("AppUpdater");
}

bool AppUpdater::init()
{
    return true;
}

} // namespace ZApp::Updater
