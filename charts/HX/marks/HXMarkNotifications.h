#pragma once

#include "core/managers/ZNotification.h"

namespace ZChart::HX {

class ZHXMark;

namespace Ntf {

// A chained mark moved; position is its place as a fraction of its axis range.
struct MarkChainMove {
    ZHXMark* sender = nullptr;
    double position = 0.0;
    bool handled = false;
};

// A chained mark asks for the position of its number.
struct MarkSyncPosRequest {
    ZHXMark* sender = nullptr;
    bool handled = false;
};

constexpr ZCore::NM::ZNotification MARK_CHAIN_MOVE{ZCore::NM::ZNotification::ECategory::CHARTS, 2};
constexpr ZCore::NM::ZNotification MARK_SYNC_POS_REQUEST{ZCore::NM::ZNotification::ECategory::CHARTS, 3};

} // namespace Ntf
} // namespace ZChart::HX
