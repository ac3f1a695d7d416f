#pragma once

#include "charts/abstract/marks/TChainedMark.h"
#include "charts/abstract/marks/TMarkChainList.h"

namespace ZChart::HX {

class ZHXMark;
class ZHXMarksStore;

namespace Ntf {

// The set of chained mark numbers, agreed on by the active two-port stores.
using MarkSyncChainedListRequest = Marks::TMarkSyncChainedListRequest<ZHXMarksStore>;
using MarkSetChainedMode = Marks::TMarkSetChainedMode<ZHXMarksStore>;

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
