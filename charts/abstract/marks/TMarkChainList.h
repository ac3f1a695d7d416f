#pragma once

#include "charts/abstract/marks/MarkTopics.h"

#include <QSet>

// The set of chained mark numbers that every active marks store of a mode shares. Each mode posts payloads
// typed on its own store, so a store never takes another mode's set.
namespace ZChart::Marks {

// A store that becomes active asks for the set of chained mark numbers; the first store to see the
// record unhandled answers with its own set.
template <class StoreT> struct TMarkSyncChainedListRequest {
    StoreT* requester = nullptr;
    bool handled = false;
    QSet<quint16> chained;
};

// Mark number `index` is chained or unchained in every chart view of the mode.
template <class StoreT> struct TMarkSetChainedMode {
    quint16 index = 0;
    bool chained = false;
};

} // namespace ZChart::Marks
