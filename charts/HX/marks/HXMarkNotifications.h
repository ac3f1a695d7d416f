#pragma once

#include "charts/abstract/marks/TChainedMark.h"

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

// A chained mark moved: {mark, ratio of its axis, handled}.
using MarkChainMove = Marks::TMarkChainMove<ZHXMark>;
// A chained mark asks for the position of its number: {mark, handled}.
using MarkSyncPosRequest = Marks::TMarkSyncPosRequest<ZHXMark>;

using Marks::Topics::MARK_CHAIN_MOVE;
using Marks::Topics::MARK_SET_CHAINED_MODE;
using Marks::Topics::MARK_SYNC_CHAINED_LIST_REQUEST;
using Marks::Topics::MARK_SYNC_POS_REQUEST;

} // namespace Ntf
} // namespace ZChart::HX
