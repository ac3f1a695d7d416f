#include "charts/KMO/ZKMOMark.h"

namespace ZChart::KMO {

ZKMOMark::ZKMOMark(QGraphicsItem* parent) : QGraphicsObject(parent) {}

ZKMOMark::~ZKMOMark() = default;

QString ZKMOMark::tag() const
{
    return QStringLiteral("ZKMOMark");
}

QRectF ZKMOMark::boundingRect() const
{
    return QRectF();
}

void ZKMOMark::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(painter);
    Q_UNUSED(option);
    Q_UNUSED(widget);
}

} // namespace ZChart::KMO
