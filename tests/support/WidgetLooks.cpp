/*
 * Checks what buttons show: an icon by its rendered pixels at the button's icon size, and a colour
 * by the palette's Button role, either in the active group or in all three groups.
 */
#include "WidgetLooks.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPalette>

namespace WidgetLooks {

bool showsIcon(const QAbstractButton* button, const QString& resource_path)
{
    if (!button)
        return false;
    const QSize size = button->iconSize();
    const QImage expected = QIcon(resource_path).pixmap(size).toImage();
    // A missing resource renders nothing; it must never compare equal to an empty icon.
    if (expected.isNull())
        return false;
    return button->icon().pixmap(size).toImage() == expected;
}

QColor buttonColour(const QWidget* widget)
{
    // A null widget gives an invalid QColor.
    return widget ? widget->palette().color(QPalette::Active, QPalette::Button) : QColor();
}

bool buttonColourInAllGroups(const QWidget* widget, const QColor& colour)
{
    if (!widget)
        return false;
    // A mismatch in any one of these three groups returns false.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (widget->palette().color(group, QPalette::Button) != colour)
            return false;
    }
    return true;
}

} // namespace WidgetLooks
