/*
 * Base of a mark's move strategy. It reaches the mark's state, source and host through the mark,
 * and turns an index change into a placement. Each move stores the index, derives the stored
 * position from it, then calls update. Update places the mark on its source's chart point,
 * refreshes the mark's visibility and lets the process recompute its delta values.
 */
#include "charts/abstract/marks/AMarkMove.h"

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/AMarkProcess.h"
#include "charts/abstract/marks/AMarkSource.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "charts/abstract/marks/MarkState.h"
#include "core/common/ZAssert.h"

namespace ZChart::Marks {

AMarkMove::AMarkMove(AMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
}

AMarkMove::~AMarkMove() = default;

MarkState* AMarkMove::state() const
{
    return _target_mark ? _target_mark->markState() : nullptr;
}

AMarkSource* AMarkMove::source() const
{
    return _target_mark ? _target_mark->markSource() : nullptr;
}

IMarkHost* AMarkMove::host() const
{
    return _target_mark ? _target_mark->host() : nullptr;
}

void AMarkMove::update()
{
    if (!_target_mark)
        return;
    const AMarkSource* data = source();
    // With no source yet, the mark sits at the chart origin.
    _target_mark->placeAt(data ? data->chartPointAt(getIndex()) : QPointF(0.0, 0.0));
    updateVisibility();
    if (AMarkProcess* process = _target_mark->markProcess())
        process->updateRefValues();
}

void AMarkMove::updateVisibility()
{
    if (!_target_mark)
        return;
    const IMarkHost* view = host();
    const bool inside = isInsideAxes();
    // Hidden whenever the host is missing, its marks are switched off or the point lies outside
    // the axes.
    _target_mark->setVisible(view && view->areMarksVisible() && inside);
}

void AMarkMove::moveBy(int points)
{
    setIndex(getIndex() + points);
    // syncFromIndex runs after setIndex, so the stored position follows the index actually kept
    // before update places the mark.
    syncFromIndex();
    update();
}

void AMarkMove::moveTo(double value)
{
    setIndex(indexOfValue(value));
    syncFromIndex();
    update();
}

void AMarkMove::followRefMark(double offset)
{
    MarkState* own = state();
    AMark* ref = own ? own->getRefMarkBase() : nullptr;
    if (!ref || !ref->markMove())
        return;
    setOffset(offset);
    moveTo(ref->markMove()->getPosition() + getOffset());
}

} // namespace ZChart::Marks
