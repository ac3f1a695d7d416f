#include "ui/configurator/UIConfigurator.h"

namespace UI {

QString UIConfigurator::tag() const
{
    return QStringLiteral("UIConfigurator");
}

bool UIConfigurator::init()
{
    return true;
}

} // namespace UI
