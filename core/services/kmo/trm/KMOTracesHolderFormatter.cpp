/*
 * Makes and saves trace holders over the first scan range. createTraceHolder builds a holder sized
 * from that range and tied to the host, marks it with FIRST, and refreshes it once through the
 * fill strategy's fetch. Saves always stamp the first range's bandwidth, whatever range the holder
 * carries. The fill strategy is only used for fetch here, and the single registered format is the
 * holder text format.
 */
#include "core/services/kmo/trm/KMOTracesHolderFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"
#include "core/services/kmo/trm/fill/KMOTracesFillStratS11.h"
#include "core/services/kmo/trm/formats/KMOTracesHolderFormatStratS11Text.h"

namespace ZData::KMO::TrM {

KMOTracesHolderFormatter::KMOTracesHolderFormatter(IKMOTracesHost* host)
    : ATracesFormatter(host), _kmo_traces(host),
      _fill_strat(std::make_unique<Fill::KMOTracesFillStratS11>(host))
{
    Z_ASSERT((_kmo_traces) != nullptr);
    setOneFormat(std::make_unique<Formats::KMOTracesHolderFormatStratS11Text>());
}

KMOTracesHolderFormatter::~KMOTracesHolderFormatter() = default;

std::unique_ptr<KMOTraceHolderData> KMOTracesHolderFormatter::createTraceHolder() const
{
    const DS::KMORangeSliced* scan_range =
        _kmo_traces != nullptr ? _kmo_traces->getRange(EKMORangeNo::FIRST) : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return nullptr;
    logLine(QtInfoMsg, QStringLiteral("creating new trace holder data.."));
    auto holder = std::make_unique<KMOTraceHolderData>(scan_range->getStartFreq(), scan_range->getStopFreq(),
                                                       scan_range->getPoints(), _kmo_traces);
    holder->setRangeNo(EKMORangeNo::FIRST);
    // The returned points are discarded: the call matters because it sets the holder's points,
    // count and edges. With no curve shown, the holder keeps a count of 0.
    _fill_strat->fetch(holder.get());
    return holder;
}

bool KMOTracesHolderFormatter::saveTraceHolderFile(const QString& path) const
{
    std::unique_ptr<KMOTraceHolderData> holder = createTraceHolder();
    // The holder exists only for this save and is deleted on return.
    return holder != nullptr && saveTraceHolderData(holder.get(), path);
}

bool KMOTracesHolderFormatter::saveTraceHolderData(KMOTraceHolderData* holder, const QString& path) const
{
    if (holder == nullptr || _kmo_traces == nullptr)
        return false;
    // The holder's own range number is not consulted; every save uses FIRST.
    const int bandwidth_idx = _kmo_traces->getRangeBandwidthIdx(EKMORangeNo::FIRST);
    return saveStampedTrace(*holder, path, bandwidth_idx, EBandwidthBeyond::NO_BANDWIDTH,
                            "saving trace holder data to: ");
}

} // namespace ZData::KMO::TrM
