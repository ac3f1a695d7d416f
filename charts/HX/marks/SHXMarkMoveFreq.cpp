/*
 * Moves a mark along frequency points by index. The state keeps the frequency index and the
 * frequency, and these methods convert between them using the source's range start, stop, span and
 * point count. restorePosition maps the stored frequency in MHz to an index. syncFromIndex sets
 * the frequency from the scan point at that index on the view's current channel. The ratio methods
 * place values within the source's range.
 */
#include "charts/HX/marks/SHXMarkMoveFreq.h"

#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/marks/MarkIndex.h"

#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::HX::MarkMove {

void SHXMarkMoveFreq::restorePosition()
{
    if (ZHXMarkState* own = state())
        setIndex(indexOfValue(own->getFreq().mhz()));
}

void SHXMarkMoveFreq::syncFromIndex()
{
    ZHXMarkState* own = state();
    const AHXMarkSource* data = source();
    if (!own || !data || !_chart_view)
        return;
    // The measured point's frequency replaces the stored one, so the value matches the point under
    // the index.
    own->setFreq(ZCore::TFrequency(
        double(data->scanPointAt(_chart_view->getScanChannel(), own->getFreqIdx()).frequency)));
}

bool SHXMarkMoveFreq::isInsideAxes() const
{
    const ZHXMarkState* own = state();
    const QtCharts::QValueAxis* x = _chart_view ? _chart_view->getAxisX() : nullptr;
    const QtCharts::QValueAxis* y = _chart_view ? _chart_view->getAxisY() : nullptr;
    if (!own || !x || !y)
        return false;
    const auto [wx, wy] = own->getFreqWindow();
    // Here both bounds come from the axes' current min and max, unlike the range used for indexes.
    return Marks::insideWindow(own->getPoint().x(), own->getPoint().y(), x->min(), x->max(), y->min(),
                               y->max(), wx, wy);
}

int SHXMarkMoveFreq::indexOfValue(double value) const
{
    const AHXMarkSource* data = source();
    if (!data)
        return 0;
    // Start, stop and count come from the source's range, not from the axes.
    return Marks::frequencyIndex(value, data->rangeStart(), data->rangeStop(), data->pointCount());
}

double SHXMarkMoveFreq::positionRatio() const
{
    const AHXMarkSource* data = source();
    // Example: range start 100, span 50 and value 125 give ratio 0.5.
    return data ? (getValue() - data->rangeStart()) / data->rangeSpan() : 0.0;
}

double SHXMarkMoveFreq::valueAtRatio(double ratio) const
{
    const AHXMarkSource* data = source();
    return data ? data->rangeSpan() * ratio + data->rangeStart() : 0.0;
}

void SHXMarkMoveFreq::setIndex(int index)
{
    ZHXMarkState* own = state();
    if (!own)
        return;
    const AHXMarkSource* data = source();
    // With no source, last is -1 and any index becomes 0; with 201 points, 250 becomes 200.
    const int last = data ? data->pointCount() - 1 : -1;
    own->setFreqIdx(std::max(std::min(index, last), 0));
}

int SHXMarkMoveFreq::getIndex() const
{
    const ZHXMarkState* own = state();
    return own ? own->getFreqIdx() : -1;
}

double SHXMarkMoveFreq::getValue() const
{
    const ZHXMarkState* own = state();
    return own ? own->getFreq().mhz() : 0.0;
}

double SHXMarkMoveFreq::getOffset() const
{
    const ZHXMarkState* own = state();
    return own ? own->getFreqOffset() : 0.0;
}

void SHXMarkMoveFreq::setOffset(double offset)
{
    if (ZHXMarkState* own = state())
        own->setFreqOffset(offset);
}

} // namespace ZChart::HX::MarkMove
