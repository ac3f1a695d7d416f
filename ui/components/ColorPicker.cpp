/*
 * Keeps one process-wide colour handler in a function-local static and sends each pick through it,
 * or through QColorDialog::getColor while the handler is empty.
 */
#include "ui/components/ColorPicker.h"

#include <QColorDialog>

namespace Ui::Components {

ColorPicker::Handler& ColorPicker::handler()
{
    static Handler current;
    return current;
}

QColor ColorPicker::pick(const QColor& initial, QWidget* parent, const QString& title)
{
    const Handler current = handler(); // a copy: the handler may replace itself
    return current ? current(initial, parent, title) : QColorDialog::getColor(initial, parent, title);
}

void ColorPicker::setHandler(Handler handler)
{
    ColorPicker::handler() = std::move(handler);
}

} // namespace Ui::Components
