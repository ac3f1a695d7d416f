/*
 * Provides small pixmap and icon helpers. Each helper returns a new pixmap or icon, except
 * drawFrame, which paints onto the pixmap it is given. A missing or unreadable file gives a null
 * pixmap or icon rather than an error.
 */
#include "core/common/modules/Generics.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

namespace ZCore::UtilityModules::Generics {

QString tag()
{
    return QStringLiteral("Utility::Generics");
}

QPixmap pixmapFromFile(const QString& path)
{
    return QPixmap(path);
}

QIcon iconFromFile(const QString& path)
{
    return QIcon(path);
}

QPixmap iconPixmap(const QIcon& icon, const QSize& size)
{
    return icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

QPixmap rotatePixmap(const QPixmap& pixmap, qreal degrees)
{
    // transformed() drops the translation part, which keeps the result centred.
    QTransform rotation;
    rotation.rotate(degrees);
    return pixmap.transformed(rotation, Qt::FastTransformation);
}

QPixmap pixmapWithCentredImage(const QString& path, const QSize& size, const QColor& colour)
{
    QPixmap result(size);
    // A size with a zero or negative side gives a null pixmap, which is returned unpainted.
    if (result.isNull())
        return result;
    result.fill(colour);
    const QPixmap image(path);
    QPainter painter(&result);
    // The offsets are integer halves of the spare room. A 40x30 image in 100x100 lands at (30,
    // 35). A larger image gets negative offsets and is clipped, and a missing file draws nothing.
    painter.drawPixmap((size.width() - image.width()) / 2, (size.height() - image.height()) / 2, image);
    return result;
}

void drawFrame(QPixmap& pixmap, int width, const QColor& colour, Qt::PenJoinStyle joinStyle)
{
    if (pixmap.isNull())
        return;
    QPen pen(colour);
    pen.setWidth(width);
    pen.setJoinStyle(joinStyle);
    QPainter painter(&pixmap);
    painter.setPen(pen);
    // For width 1 this is rect(0, 0, W-1, H-1), whose outline lies on the outermost pixel rows and
    // columns.
    painter.drawRect(width - 1, width - 1, pixmap.width() - width, pixmap.height() - width);
}

} // namespace ZCore::UtilityModules::Generics
