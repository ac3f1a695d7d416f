#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"

#include <QGraphicsObject>

namespace ZChart::KMO {

// A mark on a spectrum chart view. For now only its item type exists, so that the view can find a mark
// under a press; placing and drawing marks come with the marks store.
class ZKMOMark : public QGraphicsObject, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable ZCore::IComponentSettings)

public:
    explicit ZKMOMark(QGraphicsItem* parent = nullptr);
    ~ZKMOMark() override;

    QString tag() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

} // namespace ZChart::KMO
