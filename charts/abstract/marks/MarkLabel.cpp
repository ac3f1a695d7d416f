/*
 * Computes a mark flag's rectangles in item coordinates, with the tip at the origin, and paints
 * the triangle and label there. labelRect is built from labelFont; the mirrored, bounding and hit
 * rectangles and paintMark all derive from it, so a caller computes it once and passes it on.
 */
#include "charts/abstract/marks/MarkLabel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ZChart::Marks {

namespace {
constexpr int FONT_POINTS = 11;
constexpr int TEXT_MARGIN = 6;
constexpr qreal LABEL_TOP = -35.0;
constexpr qreal HALF_WIDTH_MIN = 7.0;
constexpr qreal BOTTOM = 2.0;
constexpr int LABEL_BACKGROUND_ALPHA = 200;
} // namespace

QFont labelFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(FONT_POINTS);
    font.setBold(true);
    return font;
}

QRectF labelRect(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text) + TEXT_MARGIN;
    // Example: text 40 px wide gives width 46 and left edge -23. Integer halving puts an odd width
    // half a pixel right of centre.
    return QRectF(-(width / 2), LABEL_TOP, width, metrics.height());
}

QRectF flippedLabelRect(const QRectF& label_rect)
{
    // Mirrors about y = 0: a label spanning -35 .. -20 becomes 20 .. 35.
    return QRectF(label_rect.left(), -label_rect.bottom(), label_rect.width(), label_rect.height());
}

QRectF markBoundingRect(const QRectF& label_rect)
{
    // The triangle reaches 5 px each side, and with its 3 px pen 6.5 px. Keeping 7 px keeps it
    // covered under a short label.
    const qreal left = std::min(label_rect.left(), -HALF_WIDTH_MIN);
    const qreal right = std::max(label_rect.right(), HALF_WIDTH_MIN);
    // The bottom mirrors the top, so the flipped flag needs no other rectangle. The bottom is
    // never less than 2 px below the tip.
    return QRectF(QPointF(left, label_rect.top()), QPointF(right, std::max(-label_rect.top(), BOTTOM)));
}

QRectF markHitRect(const QRectF& label_rect, bool flipped)
{
    const qreal left = std::min(label_rect.left(), -HALF_WIDTH_MIN);
    const qreal right = std::max(label_rect.right(), HALF_WIDTH_MIN);
    const QRectF above(QPointF(left, label_rect.top()), QPointF(right, BOTTOM));
    // Flipped, the rectangle runs down to the mirrored top, so presses on either half hit.
    return flipped ? QRectF(above.topLeft(), QPointF(right, -above.top())) : above;
}

void paintMark(QPainter* painter, const QFont& font, const QColor& color, const QRectF& label_rect,
               const QString& text, bool flipped)
{
    const qreal side = flipped ? 15 : -15;
    QPainterPath path(QPointF(0, 0));
    path.lineTo(-5, side);
    path.lineTo(5, side);
    path.lineTo(0, 0);
    painter->setFont(font);
    painter->setPen(QPen(color, 3));
    painter->drawPath(path);
    // The outline is drawn twice: a 3 px pass without antialiasing, then an antialiased 1 px pass
    // over it. The hint stays set on the painter afterwards.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color, 1));
    painter->drawPath(path);
    const QRectF box = flipped ? flippedLabelRect(label_rect) : label_rect;
    // Alpha 200 of 255 leaves the plot faintly visible behind the text.
    painter->fillRect(box, QColor(0, 0, 0, LABEL_BACKGROUND_ALPHA));
    painter->drawText(box, Qt::AlignCenter, text);
}

} // namespace ZChart::Marks
