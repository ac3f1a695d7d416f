/*
 * Mark state for spectrum marks. Its type range runs from EKMOMarkType::MIN_VALUE to MAX_VALUE,
 * and it gives typed access to its mark and its reference mark.
 */
#include "charts/KMO/marks/ZKMOMarkState.h"

#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/ZKMOMark.h"

namespace ZChart::KMO {

ZKMOMarkState::ZKMOMarkState(Marks::AMark* target_mark)
    : MarkState(target_mark, {quint16(EKMOMarkType::MIN_VALUE), quint16(EKMOMarkType::MAX_VALUE)})
{
}

ZKMOMark* ZKMOMarkState::getTargetMark() const
{
    // The static_cast assumes the mark is a ZKMOMark, as makeState in ZKMOMark.cpp provides. The
    // qobject_cast below instead yields null for a missing reference or one of another type.
    return static_cast<ZKMOMark*>(getMark());
}

ZKMOMark* ZKMOMarkState::getRefMark() const
{
    return qobject_cast<ZKMOMark*>(getRefMarkBase());
}

} // namespace ZChart::KMO
