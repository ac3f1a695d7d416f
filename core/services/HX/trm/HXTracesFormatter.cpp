/*
 * Maps the three two-port file suffixes to a fill strategy, which takes a trace from the running
 * scan, and a format strategy, which writes and reads it. createTraceData sizes a new trace from
 * the scan range and lets the suffix's fill strategy fill it. saveScanToFile checks the format,
 * creates the trace from the path's suffix and hands it to the base class's save.
 */
#include "core/services/HX/trm/HXTracesFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/trm/IHXTracesHost.h"
#include "core/services/HX/trm/fill/HXTracesFillStratS11.h"
#include "core/services/HX/trm/fill/HXTracesFillStratS21.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS11Text.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS21Text.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <algorithm>

namespace ZData::HX::TrM {

namespace {
const QString SUFFIX_S11 = QStringLiteral("s1p");
const QString SUFFIX_S21_ONLY = QStringLiteral("s21p");
const QString SUFFIX_BOTH = QStringLiteral("s2p");
} // namespace

HXTracesFormatter::HXTracesFormatter(IHXTracesHost* host) : ATracesFormatter(host), _hx_traces(host)
{
    Z_ASSERT((_hx_traces) != nullptr);
    // S11-only and S21-only share the single-channel fill and text strategies, told apart by the
    // channel number passed, 1 or 2; s2p alone uses the S21-named strategies.
    _fill_strats.add(SUFFIX_S11, std::make_unique<Fill::HXTracesFillStratS11>(host, 1));
    _fill_strats.add(SUFFIX_BOTH, std::make_unique<Fill::HXTracesFillStratS21>(host));
    _fill_strats.add(SUFFIX_S21_ONLY, std::make_unique<Fill::HXTracesFillStratS11>(host, 2));
    addFormatStrat(SUFFIX_S11, std::make_unique<Formats::HXTracesFormatStratS11Text>(1));
    addFormatStrat(SUFFIX_BOTH, std::make_unique<Formats::HXTracesFormatStratS21Text>());
    addFormatStrat(SUFFIX_S21_ONLY, std::make_unique<Formats::HXTracesFormatStratS11Text>(2));
}

HXTracesFormatter::~HXTracesFormatter() = default;

QString HXTracesFormatter::channelSuffix(EHXScanChannels channel)
{
    switch (channel) {
    case EHXScanChannels::BOTH:
        return SUFFIX_BOTH;
    case EHXScanChannels::S11:
        return SUFFIX_S11;
    case EHXScanChannels::S21:
        return SUFFIX_S21_ONLY;
    }
    // Reached only for a value outside the enum; the empty suffix finds no fill strategy, so
    // createTraceData asserts and returns null.
    return QString();
}

IHXTracesFillStrat* HXTracesFormatter::getFillStrat(const QString& suffix) const
{
    return _fill_strats.forSuffix(suffix);
}

std::unique_ptr<HXTraceData> HXTracesFormatter::createTraceData(const QString& suffix) const
{
    IHXTracesFillStrat* fill_strat = getFillStrat(suffix);
    Z_ASSERT((fill_strat) != nullptr);
    // Repeats the assertion's condition, so that if the assertion does not stop the run, null is
    // returned instead of a null pointer being used.
    if (fill_strat == nullptr || _hx_traces == nullptr)
        return nullptr;
    const ZData::DS::ARangeSliced* scan_range = _hx_traces->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return nullptr;
    logLine(QtInfoMsg, QStringLiteral("creating new trace data.."));
    // The trace takes the start, stop and point count of the scan at this moment, passed by value,
    // so later range changes do not reach it.
    auto trace = std::make_unique<HXTraceData>(scan_range->getStartFreq(), scan_range->getStopFreq(),
                                               scan_range->getPoints());
    fill_strat->fill(trace.get());
    return trace;
}

std::unique_ptr<HXTraceData> HXTracesFormatter::createChannelTraceData(EHXScanChannels channel) const
{
    return createTraceData(channelSuffix(channel));
}

bool HXTracesFormatter::saveScanToFile(const QString& path) const
{
    if (!checkSaveFormat(path))
        return false;
    // The path's suffix selects the fill strategy; for example "scan.s21p" fills S21 only.
    std::unique_ptr<HXTraceData> trace = createTraceData(ZCore::UtilityModules::Path::suffix(path));
    return trace != nullptr && saveTrace(trace.get(), path);
}

bool HXTracesFormatter::saveTrace(HXTraceData* trace, const QString& path) const
{
    return saveTraceData(trace, path);
}

} // namespace ZData::HX::TrM
