#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ITQChartHost.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/abstract/TChartScanDataProcessor.h"

namespace ZData::TQ {
class STQDataScan;
}

namespace ZChart::TQ {

// Turns a corrected reflectometer sweep into the points of one chart type, and finds the peaks of a
// distance-to-fault curve for the DTF peak marker.
class TQChartScanDataProcessor
    : public Abstract::TChartScanDataProcessor<ITQChartHost, ETQChartType, ETQLossType> {
public:
    explicit TQChartScanDataProcessor(ITQChartHost* chart_view);
    ~TQChartScanDataProcessor() override;

    void initFactoryMethods() override;

    // DTF transforms and resizes the input in place (pass a copy) and sizes the output itself; every
    // other type writes into an output sized to the input, and a type without a converter leaves it.
    void processScanData(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                         ETQChartType chart_type) const
    {
        process(input, output, quint16(chart_type));
    }

private:
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
};

} // namespace ZChart::TQ
