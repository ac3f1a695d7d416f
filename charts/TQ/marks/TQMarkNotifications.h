#pragma once

#include "charts/abstract/marks/TChainedMark.h"

namespace ZChart::TQ {

class ZTQMark;

namespace Ntf {

// A chained reflectometer mark moved: {mark, ratio of its axis, handled}.
using MarkChainMove = Marks::TMarkChainMove<ZTQMark>;
// A chained reflectometer mark asks for the position of its number: {mark, handled}.
using MarkSyncPosRequest = Marks::TMarkSyncPosRequest<ZTQMark>;

using Marks::Topics::MARK_CHAIN_MOVE;
using Marks::Topics::MARK_SYNC_POS_REQUEST;

} // namespace Ntf
} // namespace ZChart::TQ
