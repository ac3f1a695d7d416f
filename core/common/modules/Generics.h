#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ZCore::UtilityModules::Generics {

// Also the tag of log lines written by code without a tag of its own.
QString tag();

QPixmap pixmapFromFile(const QString& path);
QIcon iconFromFile(const QString& path);
QPixmap iconPixmap(const QIcon& icon, const QSize& size);
// Rotated about the pixmap's centre.
QPixmap rotatePixmap(const QPixmap& pixmap, qreal degrees);
// A pixmap of the size filled with the colour, with the image of the file drawn at its centre.
QPixmap pixmapWithCentredImage(const QString& path, const QSize& size, const QColor& colour);
// A frame of pen width `width` along the pixmap's edges.
void drawFrame(QPixmap& pixmap, int width, const QColor& colour, Qt::PenJoinStyle joinStyle);

} // namespace ZCore::UtilityModules::Generics
