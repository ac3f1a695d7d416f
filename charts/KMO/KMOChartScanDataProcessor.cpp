#include "charts/KMO/KMOChartScanDataProcessor.h"

namespace ZChart::KMO {

KMOChartScanDataProcessor::KMOChartScanDataProcessor(IKMOChartHost* chart_view)
    : TChartScanDataProcessor(chart_view)
{
}

KMOChartScanDataProcessor::~KMOChartScanDataProcessor() = default;

void KMOChartScanDataProcessor::initFactoryMethods()
{
    _converters.clear();
}

} // namespace ZChart::KMO
