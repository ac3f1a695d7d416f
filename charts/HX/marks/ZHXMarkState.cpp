#include "charts/HX/marks/ZHXMarkState.h"

#include "charts/HX/EHXMarkType.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

const QVector<quint16> ZHXMarkState::autoPlacedMarkTypes = {
    quint16(EHXMarkType::DTF_PEAK), quint16(EHXMarkType::MIN_VALUE), quint16(EHXMarkType::MAX_VALUE)};

ZHXMarkState::ZHXMarkState(ZHXMark* target_mark) : _target_mark(target_mark)
{
    _color = _default_outline_color;
    Z_ASSERT((_target_mark) != nullptr);
}

void ZHXMarkState::setType(quint16 type)
{
    _type = type;
    _is_movable = !autoPlacedMarkTypes.contains(type);
}

void ZHXMarkState::setRefMark(ZHXMark* mark)
{
    _ref_mark = mark;
}

} // namespace ZChart::HX
