#pragma once

#include "core/managers/ZNotification.h"

// Topics of the marks of the vector modes. Each mode posts payloads of its own types on them.
namespace ZChart::Marks::Topics {

using ZCore::NM::ZNotification;

// A store that becomes active asks for the set of chained mark numbers.
constexpr ZNotification MARK_SYNC_CHAINED_LIST_REQUEST{ZNotification::ECategory::CHARTS, 0};
// A mark number is chained or unchained in every chart view.
constexpr ZNotification MARK_SET_CHAINED_MODE{ZNotification::ECategory::CHARTS, 1};
// A chained mark moved.
constexpr ZNotification MARK_CHAIN_MOVE{ZNotification::ECategory::CHARTS, 2};
// A chained mark asks for the position of its number.
constexpr ZNotification MARK_SYNC_POS_REQUEST{ZNotification::ECategory::CHARTS, 3};

} // namespace ZChart::Marks::Topics
