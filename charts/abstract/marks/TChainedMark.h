#pragma once

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/MarkTopics.h"
#include "core/managers/MNotify.h"
#include "core/managers/TSome.h"

namespace ZChart::Marks {

// A chained mark moved; ratio is its place as a fraction of its axis range.
template <class MarkT> struct TMarkChainMove {
    MarkT* mark = nullptr;
    double ratio = 0.0;
    bool handled = false;
};

// A chained mark asks for the position of its number.
template <class MarkT> struct TMarkSyncPosRequest {
    MarkT* mark = nullptr;
    bool handled = false;
};

// A mark whose chain payloads name its own mode's mark type MarkT. The modes share the topics, so a
// payload of another type (another mode's mark) is ignored, never cast.
template <class MarkT> class TChainedMark : public AMark {
public:
    using ChainMove = TMarkChainMove<MarkT>;
    using SyncPosRequest = TMarkSyncPosRequest<MarkT>;

    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override
    {
        if (topic == Topics::MARK_CHAIN_MOVE) {
            if (ChainMove* record = payload.cast<ChainMove>())
                onChainMove(record->mark, record->ratio, record->handled);
        } else if (topic == Topics::MARK_SYNC_POS_REQUEST) {
            if (SyncPosRequest* record = payload.cast<SyncPosRequest>())
                onSyncPosRequest(record->mark, record->handled);
        }
    }

protected:
    using AMark::AMark;

    void postChainMove(double ratio) override
    {
        ZCore::MNotify::instance().notify(
            Topics::MARK_CHAIN_MOVE, ZCore::TSome::make(ChainMove{static_cast<MarkT*>(this), ratio, false}));
    }

    void postSyncPosRequest() override
    {
        ZCore::MNotify::instance().notify(
            Topics::MARK_SYNC_POS_REQUEST,
            ZCore::TSome::make(SyncPosRequest{static_cast<MarkT*>(this), false}));
    }
};

} // namespace ZChart::Marks
