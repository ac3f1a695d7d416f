#include "ui/configurator/PgControllersRepo.h"

namespace UI::UIConfig {

QString PgControllersRepo::tag() const
{
    return QStringLiteral("PgControllersRepo");
}

void PgControllersRepo::populateLists(MainWindow* /*main_window*/) {}

} // namespace UI::UIConfig
