#pragma once

#include "core/services/abstract/trm/ATracesFormatter.h"
#include "core/services/kmo/trm/IKMOTracesFillStrat.h"
#include "core/services/kmo/trm/KMOTraceHolderData.h"

#include <memory>

namespace ZData::KMO::TrM {

class IKMOTracesHost;

// Trace holders: creates them over the first scan range and writes holder files, with the first
// range's bandwidth. Holder files are read back by the trace formatter, as plain traces.
class KMOTracesHolderFormatter : public ZData::Abstract::ATracesFormatter<KMOTraceData> {
public:
    // host: the traces service, through which the first range, the shown curve and the bandwidths are
    // read.
    explicit KMOTracesHolderFormatter(IKMOTracesHost* host);
    ~KMOTracesHolderFormatter() override;

    QString tag() const override { return QStringLiteral("KMOTracesHolderFormatter"); }

    // A new holder over the first range, refreshed from the shown curve; null without the range.
    std::unique_ptr<KMOTraceHolderData> createTraceHolder() const;
    // Writes a fresh holder without keeping it.
    bool saveTraceHolderFile(const QString& path) const;
    // As the trace formatter's save, with the first range's bandwidth.
    bool saveTraceHolderData(KMOTraceHolderData* holder, const QString& path) const;

private:
    IKMOTracesHost* _kmo_traces = nullptr;
    std::unique_ptr<IKMOTracesFillStrat> _fill_strat;
};

} // namespace ZData::KMO::TrM
