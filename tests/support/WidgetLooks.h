#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QWidget;

// What a widget shows, for tests that check the looks of buttons.
namespace WidgetLooks {

// Whether the button's icon renders the same pixels as the resource at the button's icon size.
bool showsIcon(const QAbstractButton* button, const QString& resource_path);
// The Button colour of the widget's palette in the active group.
QColor buttonColour(const QWidget* widget);
// The same colour in every colour group (as a tint sets it).
bool buttonColourInAllGroups(const QWidget* widget, const QColor& colour);

} // namespace WidgetLooks
