/*
 * The reflectometer mark move base only forwards its mark to AMarkMove.
 */
#include "charts/TQ/marks/ATQMarkMove.h"

#include "charts/TQ/marks/ZTQMark.h"

namespace ZChart::TQ {

ATQMarkMove::ATQMarkMove(ZTQMark* target_mark) : AMarkMove(target_mark) {}

ATQMarkMove::~ATQMarkMove() = default;

} // namespace ZChart::TQ
