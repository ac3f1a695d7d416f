/*
 * A scene item that paints the waterfall image, through a pointer, at its origin; fitImage keeps
 * its bounds at the image's size.
 */
#include "charts/KMO/KMOWaterfallPicture.h"

#include <QPainter>

namespace ZChart::KMO {

KMOWaterfallPicture::KMOWaterfallPicture(const QImage* image)
    : _image(image), _bounds(QPointF(0, 0), QSizeF(image->size()))
{
}

void KMOWaterfallPicture::fitImage()
{
    const QRectF bounds(QPointF(0, 0), QSizeF(_image->size()));
    if (bounds == _bounds)
        return;
    // Needed before the bounds change, so the scene updates its index of the item.
    prepareGeometryChange();
    _bounds = bounds;
}

void KMOWaterfallPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawImage(QPointF(0, 0), *_image);
}

} // namespace ZChart::KMO
