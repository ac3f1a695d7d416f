#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QRectF>

namespace ZChart::KMO {

// The waterfall picture in the chart's scene: paints the image it is given as the image is at each paint,
// so a step that changed a few rows of it costs no copy of the whole picture.
class KMOWaterfallPicture : public QGraphicsItem {
public:
    // The image outlives the picture.
    explicit KMOWaterfallPicture(const QImage* image);

    // Takes the image's current size as its bounds.
    void fitImage();

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const QImage* _image;
    QRectF _bounds;
};

} // namespace ZChart::KMO
