#include "charts/KMO/ZKMOMarksStore.h"

#include "core/common/ZAssert.h"

namespace ZChart::KMO {

ZKMOMarksStore::ZKMOMarksStore(ZKMOChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

ZKMOMarksStore::~ZKMOMarksStore() = default;

QString ZKMOMarksStore::tag() const
{
    return QStringLiteral("ZKMOMarksStore");
}

void ZKMOMarksStore::createMark(double target_value)
{
    Q_UNUSED(target_value);
}

void ZKMOMarksStore::selectMark(ZKMOMark* mark)
{
    Q_UNUSED(mark);
}

} // namespace ZChart::KMO
