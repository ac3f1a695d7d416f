#pragma once

#include "core/services/TQ/trm/ITQTracesFillStrat.h"
#include "core/services/TQ/trm/ITQTracesFormatStrat.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/abstract/trm/ATracesFormatter.h"

#include <memory>

namespace ZData::TQ::TrM {

class ITQTracesHost;

// Reflectometer traces: takes a trace from the running sweep and writes and reads trace files in
// the one text format, whatever the file's suffix.
class TQTracesFormatter : public ZData::Abstract::ATracesFormatter<TQTraceData> {
public:
    // host: the traces service, through which the scan, the calibration and the device are read.
    explicit TQTracesFormatter(ITQTracesHost* host);
    ~TQTracesFormatter() override;

    QString tag() const override { return QStringLiteral("TQTracesFormatter"); }

    FormatStrat* getFormatStrat(const QString& path) const override;

    // A new trace of the running sweep; null, with a warning, while the sweep holds fewer processed
    // points than its range counts, so a trace always holds exactly its declared points.
    std::unique_ptr<TQTraceData> createTraceData() const;
    // Writes the running sweep without keeping a trace.
    bool saveScanToFile(const QString& path) const;

private:
    ITQTracesHost* _tq_traces = nullptr;
    std::unique_ptr<ITQTracesFillStrat> _fill_strat;
    std::unique_ptr<ITQTracesFormatStrat> _format_strat;
};

} // namespace ZData::TQ::TrM
