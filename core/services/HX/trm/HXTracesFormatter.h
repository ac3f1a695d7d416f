#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/IHXTracesFillStrat.h"
#include "core/services/abstract/TSuffixStrats.h"
#include "core/services/abstract/trm/ATracesFormatter.h"

#include <memory>

namespace ZData::HX::TrM {

class IHXTracesHost;

// Two-port trace files: "s1p" (S11), "s21p" (S21 only) and "s2p" (both). The suffix chooses how a
// trace is taken from the running scan and how it is written and read.
class HXTracesFormatter : public ZData::Abstract::ATracesFormatter<HXTraceData> {
public:
    // host: the traces service, through which the scan, the calibration and the device are read.
    explicit HXTracesFormatter(IHXTracesHost* host);
    ~HXTracesFormatter() override;

    QString tag() const override { return QStringLiteral("HXTracesFormatter"); }

    // The suffix a scan channel's trace is saved with: "s2p", "s1p", "s21p".
    static QString channelSuffix(EHXScanChannels channel);

    // A new trace of the running scan for the suffix; null for a suffix without fill strategy.
    std::unique_ptr<HXTraceData> createTraceData(const QString& suffix) const;
    std::unique_ptr<HXTraceData> createChannelTraceData(EHXScanChannels channel) const;
    IHXTracesFillStrat* getFillStrat(const QString& suffix) const;

    // Saves the running scan; the format is checked before any trace is taken.
    bool saveScanToFile(const QString& path) const;
    // Sets the trace's bandwidth and reference resistance from the scan, then writes it. A refused
    // or failed save leaves an existing file as it was and returns false.
    bool saveTrace(HXTraceData* trace, const QString& path) const;

private:
    IHXTracesHost* _hx_traces = nullptr;
    ZData::Abstract::TSuffixStrats<IHXTracesFillStrat> _fill_strats;
};

} // namespace ZData::HX::TrM
