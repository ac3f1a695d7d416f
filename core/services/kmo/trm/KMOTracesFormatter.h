#pragma once

#include "core/services/abstract/trm/ATracesFormatter.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/trm/IKMOTracesFillStrat.h"
#include "core/services/kmo/trm/KMOTraceData.h"

#include <memory>

namespace ZData::KMO::TrM {

class IKMOTracesHost;

// Spectrum traces: takes a trace from a scan range and writes and reads trace files in the one text
// format, whatever the file's suffix.
class KMOTracesFormatter : public ZData::Abstract::ATracesFormatter<KMOTraceData> {
public:
    // host: the traces service, through which the ranges, their points and the bandwidths are read.
    explicit KMOTracesFormatter(IKMOTracesHost* host);
    ~KMOTracesFormatter() override;

    QString tag() const override { return QStringLiteral("KMOTracesFormatter"); }

    // A new trace of the range's current points; null without the range.
    std::unique_ptr<KMOTraceData> createTraceData(EKMORangeNo range_no) const;
    // Stamps the trace with the bandwidth of its own range (the given one for a trace read from a
    // file), then writes it. The bandwidth is checked first (an index beyond the device's list counts
    // as no list): a refused or failed save leaves an existing file as it was and returns false.
    bool saveTraceData(KMOTraceData* trace, const QString& path, EKMORangeNo range_no) const;
    // Writes the range's current points without keeping a trace.
    bool saveScanToFile(const QString& path, EKMORangeNo range_no) const;

private:
    IKMOTracesHost* _kmo_traces = nullptr;
    std::unique_ptr<IKMOTracesFillStrat> _fill_strat;
};

} // namespace ZData::KMO::TrM
