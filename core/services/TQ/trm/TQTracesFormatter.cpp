/*
 * Makes traces of the running sweep for the reflectometer. The range read from the host sizes a
 * new trace, and the S11 fill strategy copies the points into it. A trace short of its declared
 * points is dropped. The single text format strategy serves every path, for both reading and
 * writing.
 */
#include "core/services/TQ/trm/TQTracesFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/TQ/trm/ITQTracesHost.h"
#include "core/services/TQ/trm/fill/TQTracesFillStratS11.h"
#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"
#include "core/services/abstract/ds/ARangeSliced.h"

namespace ZData::TQ::TrM {

TQTracesFormatter::TQTracesFormatter(ITQTracesHost* host)
    : ATracesFormatter(host), _tq_traces(host),
      _fill_strat(std::make_unique<Fill::TQTracesFillStratS11>(host)),
      _format_strat(std::make_unique<Formats::TQTracesFormatStratS11Text>())
{
    Z_ASSERT((_tq_traces) != nullptr);
}

TQTracesFormatter::~TQTracesFormatter() = default;

TQTracesFormatter::FormatStrat* TQTracesFormatter::getFormatStrat(const QString& path) const
{
    (void)path;
    return _format_strat.get();
}

std::unique_ptr<TQTraceData> TQTracesFormatter::createTraceData() const
{
    if (_tq_traces == nullptr)
        return nullptr;
    const ZData::DS::ARangeSliced* scan_range = _tq_traces->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return nullptr;
    logLine(QtInfoMsg, QStringLiteral("creating new trace data.."));
    auto trace = std::make_unique<TQTraceData>(scan_range->getStartFreq(), scan_range->getStopFreq(),
                                               scan_range->getPoints());
    _fill_strat->fill(trace.get());
    // Example: a range of 201 points with only 150 processed so far fills 150, so no trace is made
    // until the sweep covers the whole range.
    if (quint32(trace->getData().size()) != trace->getPoints()) {
        logLine(QtWarningMsg, QStringLiteral("sweep holds %1 of the %2 points of its range; no trace made")
                                  .arg(trace->getData().size())
                                  .arg(trace->getPoints()));
        return nullptr;
    }
    return trace;
}

bool TQTracesFormatter::saveScanToFile(const QString& path) const
{
    std::unique_ptr<TQTraceData> trace = createTraceData();
    // A null trace short-circuits the save, so no file is written for it.
    return trace != nullptr && saveTraceData(trace.get(), path);
}

} // namespace ZData::TQ::TrM
