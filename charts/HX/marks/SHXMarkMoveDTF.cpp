/*
 * Moves a mark along the distance-to-fault series by index. The mark state keeps both the DTF
 * index and the DTF value, and these methods convert between them using the configured DTF axis
 * limits and the source's point count. restorePosition turns the stored value back into an index,
 * and syncFromIndex turns the index into the x of the chart point there. The ratio methods map
 * values to and from the span of the axis limits.
 */
#include "charts/HX/marks/SHXMarkMoveDTF.h"

#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/marks/MarkIndex.h"

#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::HX::MarkMove {

void SHXMarkMoveDTF::axisLimits(double& lo, double& hi) const
{
    lo = 0.0;
    hi = 0.0;
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (config && config->getDTFConfig())
        config->getDTFConfig()->getAxisLimits(lo, hi);
}

int SHXMarkMoveDTF::dtfLength() const
{
    const AHXMarkSource* data = source();
    // The series length is derived from the source's point count by Marks::dtfLength; with no
    // source it is 0, which setIndex clamps to index 0.
    return data ? Marks::dtfLength(data->pointCount()) : 0;
}

void SHXMarkMoveDTF::restorePosition()
{
    ZHXMarkState* own = state();
    // A DTF peak mark takes no index from a stored value, so it is left untouched.
    if (!own || own->getType() == quint16(EHXMarkType::DTF_PEAK))
        return;
    setIndex(indexOfValue(own->getDTF()));
}

void SHXMarkMoveDTF::syncFromIndex()
{
    ZHXMarkState* own = state();
    const AHXMarkSource* data = source();
    // The value becomes the x of the chart point at the stored index, so after syncing the value
    // sits exactly on a series point.
    if (own && data)
        own->setDTF(data->chartPointAt(own->getDTFIdx()).x());
}

bool SHXMarkMoveDTF::isInsideAxes() const
{
    const ZHXMarkState* own = state();
    const QtCharts::QValueAxis* y = _chart_view ? _chart_view->getAxisY() : nullptr;
    if (!own || !y)
        return false;
    double x0 = 0.0;
    double x1 = 0.0;
    // The x bounds are the view's current x range, not the configured limits; the window size
    // comes from the state's DTF window.
    _chart_view->getXRange(x0, x1);
    const auto [wx, wy] = own->getDTFWindow();
    return Marks::insideWindow(own->getPoint().x(), own->getPoint().y(), x0, x1, y->min(), y->max(), wx, wy);
}

int SHXMarkMoveDTF::indexOfValue(double value) const
{
    const AHXMarkSource* data = source();
    if (!data)
        return 0;
    double lo = 0.0;
    double hi = 0.0;
    axisLimits(lo, hi);
    // The index is found within the configured limits lo..hi over the source's point count.
    return Marks::dtfIndex(value, lo, hi, data->pointCount());
}

double SHXMarkMoveDTF::positionRatio() const
{
    double lo = 0.0;
    double hi = 0.0;
    axisLimits(lo, hi);
    // Example: limits 0..100 and value 25 give ratio 0.25.
    return (getValue() - lo) / (hi - lo);
}

double SHXMarkMoveDTF::valueAtRatio(double ratio) const
{
    double lo = 0.0;
    double hi = 0.0;
    axisLimits(lo, hi);
    // Inverse of positionRatio: ratio 0.25 on limits 0..100 gives 25.
    return (hi - lo) * ratio + lo;
}

void SHXMarkMoveDTF::setIndex(int index)
{
    if (ZHXMarkState* own = state())
        own->setDTFIdx(std::max(std::min(index, dtfLength() - 1), 0));
}

int SHXMarkMoveDTF::getIndex() const
{
    const ZHXMarkState* own = state();
    // -1 when the mark has no state.
    return own ? own->getDTFIdx() : -1;
}

double SHXMarkMoveDTF::getValue() const
{
    const ZHXMarkState* own = state();
    return own ? own->getDTF() : 0.0;
}

double SHXMarkMoveDTF::getOffset() const
{
    const ZHXMarkState* own = state();
    return own ? own->getDTFOffset() : 0.0;
}

void SHXMarkMoveDTF::setOffset(double offset)
{
    if (ZHXMarkState* own = state())
        own->setDTFOffset(offset);
}

} // namespace ZChart::HX::MarkMove
