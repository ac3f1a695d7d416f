#include "charts/HX/marks/AHXMarkMove.h"

#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

AHXMarkMove::AHXMarkMove(ZHXMark* target_mark)
    : _chart_view(target_mark ? qobject_cast<ZHXChartView*>(target_mark->parent()) : nullptr),
      _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    Z_ASSERT((_chart_view) != nullptr);
}

AHXMarkMove::~AHXMarkMove() = default;

ZHXMarkState* AHXMarkMove::state() const
{
    return _target_mark ? _target_mark->getState() : nullptr;
}

AHXMarkSource* AHXMarkMove::source() const
{
    return _target_mark ? _target_mark->getSource() : nullptr;
}

void AHXMarkMove::update()
{
    if (!_target_mark)
        return;
    const AHXMarkSource* data = source();
    _target_mark->setPoint(data ? data->chartPointAt(getIndex()) : QPointF(0.0, 0.0));
    updateVisibility();
    if (AHXMarkProcess* process = _target_mark->getProcess())
        process->updateRefValues();
}

void AHXMarkMove::updateVisibility()
{
    if (!_target_mark)
        return;
    const ZHXMarksStore* store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    const bool inside = isInsideAxes();
    _target_mark->setVisible(store && store->isVisible() && inside);
}

void AHXMarkMove::moveBy(int points)
{
    setIndex(getIndex() + points);
    syncFromIndex();
    update();
}

void AHXMarkMove::moveToValue(double value)
{
    setIndex(indexOfValue(value));
    syncFromIndex();
    update();
}

void AHXMarkMove::followRefMark(double offset)
{
    ZHXMarkState* own = state();
    ZHXMark* ref = own ? own->getRefMark() : nullptr;
    if (!ref || !ref->getMove())
        return;
    setOffset(offset);
    moveToValue(ref->getMove()->getValue() + getOffset());
}

} // namespace ZChart::HX
