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
// The label mirrored below the tip: where the flag goes when the marks table covers its place.
QRectF flippedLabelRect(const QRectF& label_rect);
// The label and the triangle above the tip and their mirror below it.
QRectF markBoundingRect(const QRectF& label_rect);
// Where the mark catches presses: the label and the triangle above the tip, and, flipped, their mirror
// below it as well.
QRectF markHitRect(const QRectF& label_rect, bool flipped);
// flipped: the triangle and the label below the tip.
void paintMark(QPainter* painter, const QFont& font, const QColor& color, const QRectF& label_rect,
               const QString& text, bool flipped = false);

} // namespace ZChart::Marks
