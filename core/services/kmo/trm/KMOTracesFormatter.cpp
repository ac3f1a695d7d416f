/*
 * Takes spectrum traces from scan ranges and writes them. createTraceData sizes a new trace from
 * the range's start, stop and point count, and the fill strategy copies in the current points and
 * the range number. saveTraceData looks up a bandwidth index and passes it to the base's stamped
 * save, with one text format registered for every file. saveScanToFile chains the two and discards
 * the trace afterwards.
 */
#include "core/services/kmo/trm/KMOTracesFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"
#include "core/services/kmo/trm/fill/KMOTracesFillStratS11.h"
#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

namespace ZData::KMO::TrM {

KMOTracesFormatter::KMOTracesFormatter(IKMOTracesHost* host)
    : ATracesFormatter(host), _kmo_traces(host),
      _fill_strat(std::make_unique<Fill::KMOTracesFillStratS11>(host))
{
    Z_ASSERT((_kmo_traces) != nullptr);
    setOneFormat(std::make_unique<Formats::KMOTracesFormatStratS11Text>());
}

KMOTracesFormatter::~KMOTracesFormatter() = default;

std::unique_ptr<KMOTraceData> KMOTracesFormatter::createTraceData(EKMORangeNo range_no) const
{
    // Both a missing host and a missing range end in the null return below, after the assertion.
    const DS::KMORangeSliced* scan_range = _kmo_traces != nullptr ? _kmo_traces->getRange(range_no) : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return nullptr;
    logLine(QtInfoMsg, QStringLiteral("creating new trace data.."));
    auto trace = std::make_unique<KMOTraceData>(scan_range->getStartFreq(), scan_range->getStopFreq(),
                                                scan_range->getPoints());
    // Fill replaces the trace's points with the range's current ones, so the held count follows
    // those points, not the count declared above.
    _fill_strat->fill(trace.get(), range_no);
    return trace;
}

bool KMOTracesFormatter::saveTraceData(KMOTraceData* trace, const QString& path, EKMORangeNo range_no) const
{
    if (trace == nullptr || _kmo_traces == nullptr)
        return false;
    // A trace read from a file has no range, so the caller's range supplies the bandwidth; a trace
    // taken from a range keeps its own range even when another is passed.
    const int bandwidth_idx = _kmo_traces->getRangeBandwidthIdx(trace->getRangeNo().value_or(range_no));
    return saveStampedTrace(*trace, path, bandwidth_idx, EBandwidthBeyond::NO_BANDWIDTH, SAVING_TRACE);
}

bool KMOTracesFormatter::saveScanToFile(const QString& path, EKMORangeNo range_no) const
{
    std::unique_ptr<KMOTraceData> trace = createTraceData(range_no);
    // Short-circuits, so a missing range never reaches the save and gives false.
    return trace != nullptr && saveTraceData(trace.get(), path, range_no);
}

} // namespace ZData::KMO::TrM
