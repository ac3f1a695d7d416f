/*
 * Builds chart points from spectrum scan points. process copies frequency and level into x and y,
 * then calls the base's per-type converters. initFactoryMethods registers none, so the copied
 * points come out unchanged.
 */
#include "charts/KMO/KMOChartScanDataProcessor.h"

#include "core/common/modules/ZMath.h"

namespace ZChart::KMO {

KMOChartScanDataProcessor::KMOChartScanDataProcessor(IKMOChartHost* chart_view)
    : TChartScanDataProcessor(chart_view)
{
}

KMOChartScanDataProcessor::~KMOChartScanDataProcessor() = default;

void KMOChartScanDataProcessor::initFactoryMethods()
{
    // An empty table means convertEach finds no converter for any chart type.
    _converters.clear();
}

void KMOChartScanDataProcessor::process(const QVector<ZData::KMO::DS::KMOScanPoint>& input,
                                        QVector<QPointF>& output, quint16 chart_type) const
{
    // Resizing first gives one slot per input point, and every slot is overwritten.
    output.resize(input.size());
    for (int i = 0; i < input.size(); ++i)
        output[i] = QPointF(double(input[i].freq), double(input[i].level));
    convertEach(input, output, chart_type);
}

void KMOChartScanDataProcessor::toMegahertzX(QVector<QPointF>& points, quint16 chart_type)
{
    Q_UNUSED(chart_type);
    // A factor of 1 keeps x in MHz; point index 3, for example, gains 3e-9.
    ZCore::UtilityModules::ZMath::rescaleX(points, 1, X_STEP);
}

} // namespace ZChart::KMO
