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

uint UIConfigurator::getLoadedPageIdx(uint /*page_idx*/) const
{
    // No page controller is loaded yet.
    return 0;
}

} // namespace UI
