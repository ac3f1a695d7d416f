#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Look of a mark of every vector mode: a letter label above a triangle whose tip is the item's origin.
namespace ZChart::Marks {

// The label font: the system fixed-pitch font, 11 points, bold.
QFont labelFont();
// Centred over the tip, its top 35 px above it; as wide as the text plus 6 px, one line high.
QRectF labelRect(const QFont& font, const QString& text);
// The label and the triangle, down to 2 px below the tip.
QRectF markBoundingRect(const QRectF& label_rect);
void paintMark(QPainter* painter, const QFont& font, const QColor& color, const QRectF& label_rect,
               const QString& text);

} // namespace ZChart::Marks
