#pragma once

// What a chart view of a vector mode drew from a sweep, against its processor's conversion.
#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QStringList>
#include <QVector>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

namespace TqsTest {

// Differences between a view's live series and the processor's conversion of the given points; with
// frequency_x the expected X is in MHz plus 1e-9 per point index.
template <typename View>
QStringList seriesMismatches(const View& view, QVector<ZData::TScanPoint> input, bool frequency_x)
{
    const QString name = view.chart()->title();
    if (input.isEmpty())
        return {name + QStringLiteral(": no points")};
    QVector<QPointF> expected(input.size());
    view.getScanDataProcessor()->process(input, expected, view.getChartType());
    const QVector<QPointF> got = view.getMainSeries()->pointsVector();
    if (got.size() != expected.size())
        return {QStringLiteral("%1: %2 points, expected %3").arg(name).arg(got.size()).arg(expected.size())};
    for (int k = 0; k < got.size(); ++k) {
        const double x = frequency_x ? expected[k].x() / 1e6 + k * 1e-9 : expected[k].x();
        if (got[k].x() != x || got[k].y() != expected[k].y())
            return {QStringLiteral("%1: point %2 is (%3, %4), expected (%5, %6)")
                        .arg(name)
                        .arg(k)
                        .arg(got[k].x(), 0, 'g', 17)
                        .arg(got[k].y())
                        .arg(x, 0, 'g', 17)
                        .arg(expected[k].y())};
    }
    return {};
}

} // namespace TqsTest
