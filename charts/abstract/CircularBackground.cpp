/*
 * Keeps a circular chart's grid icon and renders it into a view-sized image on each draw. A draw
 * with a positive side also records the scale that scale() reports.
 */
#include "charts/abstract/CircularBackground.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <algorithm>

namespace ZChart::Abstract {

void CircularBackground::setResource(const QString& resource)
{
    _grid = resource.isEmpty() ? QIcon() : QIcon(resource);
}

QImage CircularBackground::draw(const QRectF& plot, double zoom, const QSize& view_size,
                                const QColor* plot_colour, const QColor* grid_colour)
{
    const double side = std::min(plot.width(), plot.height()) * zoom;
    const int whole = int(side);
    if (whole <= 0)
        return QImage();
    QImage icon = _grid.pixmap(QSize(whole, whole)).toImage();
    // The scale uses the unrounded side. Example: a 400 by 300 plot at zoom 1.5 gives side 450 and
    // scale (0.889, 0.667), and the grid overhangs the plot by 25 pixels on each side horizontally
    // and 75 vertically.
    _scale = QSizeF(plot.width() / side, plot.height() / side);
    QImage image(view_size, QImage::Format_ARGB32_Premultiplied);
    // Both colours are needed to tint; if either is null, the picture stays transparent.
    if (plot_colour && grid_colour) {
        image.fill(*plot_colour);
        icon = tinted(icon, *grid_colour);
    } else {
        image.fill(Qt::transparent);
    }
    QPainter painter(&image);
    painter.drawImage(
        QPointF(plot.left() + (plot.width() - whole) / 2, plot.top() + (plot.height() - whole) / 2), icon);
    painter.end();
    return image;
}

QImage CircularBackground::tinted(const QImage& picture, const QColor& colour)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn gives each pixel the colour, with the pixel's alpha times the colour's alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    return result;
}

} // namespace ZChart::Abstract
