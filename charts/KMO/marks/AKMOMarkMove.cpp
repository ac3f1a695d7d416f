/*
 * Gives the spectrum move strategies the mark's chart view, read once at construction. A null
 * mark, or a mark without a view, leaves it null and trips the assertion.
 */
#include "charts/KMO/marks/AKMOMarkMove.h"

#include "charts/KMO/ZKMOMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::KMO {

AKMOMarkMove::AKMOMarkMove(ZKMOMark* target_mark)
    : AMarkMove(target_mark), _chart_view(target_mark ? target_mark->getChartView() : nullptr)
{
    Z_ASSERT((_chart_view) != nullptr);
}

AKMOMarkMove::~AKMOMarkMove() = default;

} // namespace ZChart::KMO
