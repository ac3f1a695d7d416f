/*
 * Typed view of the generic mark state, giving the owning mark and the reference mark as two-port
 * marks.
 */
#include "charts/HX/marks/ZHXMarkState.h"

#include "charts/HX/marks/ZHXMark.h"

namespace ZChart::HX {

ZHXMarkState::ZHXMarkState(Marks::AMark* target_mark) : MarkState(target_mark) {}

ZHXMark* ZHXMarkState::getTargetMark() const
{
    return static_cast<ZHXMark*>(getMark());
}

ZHXMark* ZHXMarkState::getRefMark() const
{
    // qobject_cast yields null when there is no reference or it is not a ZHXMark.
    return qobject_cast<ZHXMark*>(getRefMarkBase());
}

} // namespace ZChart::HX
