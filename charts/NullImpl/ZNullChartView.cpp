#include "charts/NullImpl/ZNullChartView.h"

namespace ZChart::NullImpl {

ZNullChartView::ZNullChartView(QWidget* parent) : AChartView(parent)
{
    AChartView::setupView();
}

void ZNullChartView::setChartArrange(qint32 corner)
{
    _chart_arrange = corner;
}

qint32 ZNullChartView::getChartArrange() const
{
    return _chart_arrange;
}

} // namespace ZChart::NullImpl
