#include "ui/configurator/ChartsRepo.h"

namespace UI::UIConfig {

QString ChartsRepo::tag() const
{
    return QStringLiteral("ChartsRepo");
}

bool ChartsRepo::init()
{
    return true;
}

} // namespace UI::UIConfig
