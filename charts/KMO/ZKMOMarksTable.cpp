/*
 * Specialises the generic marks table for the spectrum view. Beyond placing itself, it tells the
 * base where the lowest and highest points of a series lie. The live scan takes these indexes from
 * the view, while stored traces and the holder are searched point by point.
 */
#include "charts/KMO/ZKMOMarksTable.h"

#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/abstract/marks/TMarksTableImpl.h"

#include <QtCharts/QLineSeries>
#include <algorithm>

template class ZChart::Marks::TMarksTable<ZChart::KMO::ZKMOChartView, ZChart::KMO::ZKMOMarksStore,
                                          ZChart::KMO::ZKMOMark, ZChart::KMO::EKMOMarkType>;

namespace ZChart::KMO {

ZKMOMarksTable::ZKMOMarksTable(ZKMOChartView* chart_view) : ZKMOMarksTableBase(chart_view) {}

ZKMOMarksTable::~ZKMOMarksTable() = default;

QString ZKMOMarksTable::tag() const
{
    return QStringLiteral("ZKMOMarksTable");
}

void ZKMOMarksTable::placeTable()
{
    updateHeight();
    updatePosition();
}

bool ZKMOMarksTable::seriesExtrema(int series_idx, std::pair<int, int>& extrema) const
{
    const ZKMOChartView* view = chartView();
    if (!view || series_idx < 0)
        return false;
    // The live scan uses the first pair of the view's min/max index list instead of scanning
    // points. It fails when the scan series is missing or empty, or when that list is empty.
    if (series_idx == 0) {
        const QtCharts::QLineSeries* scan = view->getScanSeries();
        const QVector<std::pair<int, int>>& min_max = view->getSeriesMinMaxIndexes();
        if (!scan || scan->count() == 0 || min_max.isEmpty())
            return false;
        extrema = min_max.first();
        return true;
    }
    // Any other index reads the series the view draws for it; a missing or empty series reports
    // failure.
    const QtCharts::QLineSeries* series = view->getSeries(quint16(series_idx));
    if (!series || series->count() == 0)
        return false;
    // The first of equal lowest and of equal highest points.
    const QVector<QPointF> points = series->pointsVector();
    const auto by_y = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    // For y values 3, 1, 5, 1, 5 the result is (1, 2), because min_element and max_element each
    // return the first of equal values.
    extrema = {int(std::min_element(points.cbegin(), points.cend(), by_y) - points.cbegin()),
               int(std::max_element(points.cbegin(), points.cend(), by_y) - points.cbegin())};
    return true;
}

} // namespace ZChart::KMO
