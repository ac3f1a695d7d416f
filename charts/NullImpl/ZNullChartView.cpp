/*
 * Builds the empty chart view and hands the chart placement straight to the shared view, adding
 * nothing.
 */
#include "charts/NullImpl/ZNullChartView.h"

namespace ZChart::NullImpl {

ZNullChartView::ZNullChartView(QWidget* parent) : AChartView(parent)
{
    AChartView::setupView();
}

void ZNullChartView::setChartArrange(qint32 corner)
{
    AChartView::setChartArrange(corner);
}

qint32 ZNullChartView::getChartArrange() const
{
    return AChartView::getChartArrange();
}

} // namespace ZChart::NullImpl
