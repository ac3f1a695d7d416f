#include "ui/configurator/PFCharts.h"

namespace UI::UIConfig {

QString PFCharts::tag() const
{
    return QStringLiteral("PFCharts");
}

bool PFCharts::init()
{
    return true;
}

} // namespace UI::UIConfig
