#pragma once

#include "core/managers/dm/EDeviceOptions.h"

namespace ZData::DP {

// What a parser made of one option entry; option is set only when ok is true.
struct TParseResult {
    EDeviceOptions option{};
    bool ok = false;
};

} // namespace ZData::DP
