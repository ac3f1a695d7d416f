#pragma once

#include "charts/abstract/marks/MarkTopics.h"

namespace ZChart::TQ {

class ZTQMark;

namespace Ntf {

// A chained reflectometer mark moved; ratio is its place as a fraction of its axis range.
struct MarkChainMove {
    ZTQMark* mark = nullptr;
    double ratio = 0.0;
    bool handled = false;
};

// A chained reflectometer mark asks for the position of its number.
struct MarkSyncPosRequest {
    ZTQMark* mark = nullptr;
    bool handled = false;
};

using Marks::Topics::MARK_CHAIN_MOVE;
using Marks::Topics::MARK_SYNC_POS_REQUEST;

} // namespace Ntf
} // namespace ZChart::TQ
