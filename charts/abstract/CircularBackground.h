#pragma once

#include <QIcon>
#include <QImage>
#include <QSizeF>

class QColor;
class QRectF;
class QSize;

namespace ZChart::Abstract {

// The plot-area picture of a Smith or polar chart: the grid of its resource centred in the plot, its
// side the plot's shorter side times the zoom, over the theme's plot colour and in its grid colour.
class CircularBackground {
public:
    // The grid of the resource; none for an empty one.
    void setResource(const QString& resource);
    bool isNull() const { return _grid.isNull(); }
    // Plot-area width and height over the side of the grid last drawn.
    const QSizeF& scale() const { return _scale; }
    void resetScale() { _scale = QSizeF(1.0, 1.0); }

    // The view-sized picture; a null image when the grid has no side. Without theme colours (null) the
    // picture is transparent and the grid keeps its own colours.
    QImage draw(const QRectF& plot, double zoom, const QSize& view_size, const QColor* plot_colour,
                const QColor* grid_colour);

    // The picture in one colour: every pixel keeps its alpha and takes the colour.
    static QImage tinted(const QImage& picture, const QColor& colour);

private:
    QIcon _grid;
    QSizeF _scale{1.0, 1.0};
};

} // namespace ZChart::Abstract
