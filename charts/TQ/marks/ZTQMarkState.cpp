/*
 * Gives typed access to a state's mark and its reference mark.
 */
#include "charts/TQ/marks/ZTQMarkState.h"

#include "charts/TQ/marks/ZTQMark.h"

namespace ZChart::TQ {

ZTQMarkState::ZTQMarkState(Marks::AMark* target_mark) : MarkState(target_mark) {}

ZTQMark* ZTQMarkState::getTargetMark() const
{
    return static_cast<ZTQMark*>(getMark());
}

ZTQMark* ZTQMarkState::getRefMark() const
{
    // qobject_cast returns null for a missing reference or one that is not a ZTQMark.
    return qobject_cast<ZTQMark*>(getRefMarkBase());
}

} // namespace ZChart::TQ
