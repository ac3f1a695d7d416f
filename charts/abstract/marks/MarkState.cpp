/*
 * Builds a mark's state with the default outline colour and the list of automatically placed
 * types. setType checks a type against that list to decide whether the user can move the mark. The
 * reference mark is held through a QPointer, so a deleted one reads back as null.
 */
#include "charts/abstract/marks/MarkState.h"

#include "charts/abstract/marks/AMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::Marks {

const QVector<quint16> MarkState::autoPlacedMarkTypes = {9, 10, 11};

MarkState::MarkState(AMark* target_mark) : _target_mark(target_mark)
{
    _color = _default_outline_color;
    Z_ASSERT((_target_mark) != nullptr);
}

MarkState::MarkState(AMark* target_mark, QVector<quint16> auto_placed_types) : MarkState(target_mark)
{
    _auto_placed_types = std::move(auto_placed_types);
}

MarkState::~MarkState() = default;

void MarkState::setType(quint16 type)
{
    _type = type;
    // Example: with the default list, type 10 fixes the mark and type 3 leaves it movable.
    _is_movable = !_auto_placed_types.contains(type);
}

AMark* MarkState::getRefMarkBase() const
{
    return _ref_mark.data();
}

void MarkState::setRefMark(AMark* mark)
{
    _ref_mark = mark;
}

} // namespace ZChart::Marks
