#pragma once

#include "charts/abstract/ChartViewSettings.h"
#include "core/managers/stm/ZSettings.h"

#include <QPointF>
#include <QVector>

// Curve points as a chart view's profile keeps them.
namespace StoredCurve {

// Coordinates written as text and read back as 32-bit floats, through the same settings calls as
// the view: a double rounded straight to float can differ in the last bit from its text read as a
// float, and which one a test gets depends on how the compiler optimises its own rounding.
inline QVector<QPointF> asStored(const QVector<QPointF>& points)
{
    ZCore::ZSettings settings;
    const auto stored = [&settings](qreal coordinate) {
        settings.setValue(QStringLiteral("value"), coordinate);
        return qreal(ZChart::Abstract::readFloat(settings.value(QStringLiteral("value")), 0.0f));
    };
    QVector<QPointF> result;
    for (const QPointF& point : points)
        result << QPointF(stored(point.x()), stored(point.y()));
    return result;
}

} // namespace StoredCurve
