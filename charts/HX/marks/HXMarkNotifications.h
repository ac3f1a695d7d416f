#pragma once

#include "charts/abstract/marks/TMarkChainList.h"
#include "core/managers/ZNotification.h"

#include <QSet>

namespace ZChart::HX {

class ZHXMark;
class ZHXMarksStore;

namespace Ntf {

// The set of chained mark numbers, agreed on by the active two-port stores.
using MarkSyncChainedListRequest = Marks::TMarkSyncChainedListRequest<ZHXMarksStore>;
using MarkSetChainedMode = Marks::TMarkSetChainedMode<ZHXMarksStore>;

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

constexpr ZCore::NM::ZNotification MARK_SYNC_CHAINED_LIST_REQUEST =
    Marks::ChainTopics::SYNC_CHAINED_LIST_REQUEST;
constexpr ZCore::NM::ZNotification MARK_SET_CHAINED_MODE = Marks::ChainTopics::SET_CHAINED_MODE;
constexpr ZCore::NM::ZNotification MARK_CHAIN_MOVE{ZCore::NM::ZNotification::ECategory::CHARTS, 2};
constexpr ZCore::NM::ZNotification MARK_SYNC_POS_REQUEST{ZCore::NM::ZNotification::ECategory::CHARTS, 3};

} // namespace Ntf
} // namespace ZChart::HX
