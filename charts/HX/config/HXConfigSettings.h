#pragma once

#include "charts/abstract/config/ConfigSettings.h"

namespace ZChart::HX::Config {

// The two-port classes read their own keys with the shared helpers.
using ZChart::Config::readGroup;
using ZChart::Config::readKey;
using ZChart::Config::readKeyInto;
using ZChart::Config::writeGroup;

} // namespace ZChart::HX::Config
