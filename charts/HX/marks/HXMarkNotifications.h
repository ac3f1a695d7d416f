#pragma once

#include "core/managers/ZNotification.h"

#include <QSet>

namespace ZChart::HX {

class ZHXMark;
class ZHXMarksStore;

namespace Ntf {

// A store that becomes active asks for the set of chained mark numbers; the first store to see the
// record unhandled answers with its own set.
struct MarkSyncChainedListRequest {
    ZHXMarksStore* requester = nullptr;
    bool handled = false;
    QSet<quint16> chained;
};

// Mark number `index` is chained or unchained in every chart view.
struct MarkSetChainedMode {
    quint16 index = 0;
    bool chained = false;
};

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

constexpr ZCore::NM::ZNotification MARK_SYNC_CHAINED_LIST_REQUEST{ZCore::NM::ZNotification::ECategory::CHARTS,
                                                                  0};
constexpr ZCore::NM::ZNotification MARK_SET_CHAINED_MODE{ZCore::NM::ZNotification::ECategory::CHARTS, 1};
constexpr ZCore::NM::ZNotification MARK_CHAIN_MOVE{ZCore::NM::ZNotification::ECategory::CHARTS, 2};
constexpr ZCore::NM::ZNotification MARK_SYNC_POS_REQUEST{ZCore::NM::ZNotification::ECategory::CHARTS, 3};

} // namespace Ntf
} // namespace ZChart::HX
