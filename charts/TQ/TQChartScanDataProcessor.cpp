/*
 * Gives the shared scan data processor the reflectometer's data scan service, whose converters
 * turn a sweep into one chart type's points.
 */
#include "charts/TQ/TQChartScanDataProcessor.h"

#include "charts/TQ/TQPresetServices.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ {

TQChartScanDataProcessor::TQChartScanDataProcessor(ITQChartHost* chart_view)
    : TChartScanDataProcessor(chart_view)
{
}

TQChartScanDataProcessor::~TQChartScanDataProcessor() = default;

void TQChartScanDataProcessor::initFactoryMethods()
{
    _tq_ds = PresetServices::dataScan();
    Z_ASSERT((_tq_ds) != nullptr);
    // Until this runs no converter is registered, so processing leaves the output as it is.
    registerConverters(_tq_ds);
}

} // namespace ZChart::TQ
