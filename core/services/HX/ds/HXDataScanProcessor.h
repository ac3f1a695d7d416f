#pragma once

#include "core/services/HX/ds/HXScanPipeline.h"
#include "core/services/HX/ds/THXStepServices.h"

#include <memory>
#include <optional>

namespace ZData::HX::DS {

// Runs the correction pipeline of one channel over the accumulated points and keeps the
// corrected copy that the charts read.
class HXDataScanProcessor {
public:
    // Channel 1 (S11) or 2 (S21); 0 becomes 1. The steps read the services of the HX preset.
    explicit HXDataScanProcessor(quint16 channel);
    // The steps read the given services.
    HXDataScanProcessor(quint16 channel, const THXStepServices& services);
    ~HXDataScanProcessor();
    HXDataScanProcessor(const HXDataScanProcessor&) = delete;
    HXDataScanProcessor& operator=(const HXDataScanProcessor&) = delete;

    // A new pipeline for the EHXScanPP flags; it keeps the old one's skip-steps flag.
    void rebuild(quint16 flags);
    // An empty input keeps the previous output.
    void process(const QVector<ZData::TScanPoint>& input);

    QVector<ZData::TScanPoint>& getOutput() { return _output; }
    const QVector<ZData::TScanPoint>& getOutput() const { return _output; }
    // Null until the first rebuild.
    HXScanPipeline* getPipeline() const { return _scan_pipeline.get(); }
    quint16 getChannel() const { return _channel; }

private:
    quint16 _channel;
    std::unique_ptr<HXScanPipeline> _scan_pipeline;
    QVector<ZData::TScanPoint> _output;
    std::optional<THXStepServices> _services;
};

} // namespace ZData::HX::DS
