#pragma once

#include "charts/abstract/marks/TChainedMark.h"
#include "charts/abstract/marks/TMarkChainList.h"

namespace ZChart::TQ {

class ZTQMark;
class ZTQMarksStore;

namespace Ntf {

// The set of chained mark numbers, agreed on by the active reflectometer stores.
using MarkSyncChainedListRequest = Marks::TMarkSyncChainedListRequest<ZTQMarksStore>;
using MarkSetChainedMode = Marks::TMarkSetChainedMode<ZTQMarksStore>;

// A chained reflectometer mark moved: {mark, ratio of its axis, handled}.
using MarkChainMove = Marks::TMarkChainMove<ZTQMark>;
// A chained reflectometer mark asks for the position of its number: {mark, handled}.
using MarkSyncPosRequest = Marks::TMarkSyncPosRequest<ZTQMark>;

using Marks::Topics::MARK_CHAIN_MOVE;
using Marks::Topics::MARK_SET_CHAINED_MODE;
using Marks::Topics::MARK_SYNC_CHAINED_LIST_REQUEST;
using Marks::Topics::MARK_SYNC_POS_REQUEST;

} // namespace Ntf
} // namespace ZChart::TQ
