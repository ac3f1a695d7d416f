/*
 * Shows the about-Qt box through a replaceable handler, falling back to Qt's own box when none is
 * set.
 */
#include "core/common/AboutQtBox.h"

#include <QMessageBox>

namespace ZCore {

AboutQtBox::Handler& AboutQtBox::handler()
{
    // A function-local static, so the handler exists on first use.
    static Handler current;
    return current;
}

void AboutQtBox::show(QWidget* parent, const QString& title)
{
    const Handler current = handler(); // a copy: the handler may replace itself
    if (current)
        current(parent, title);
    else
        QMessageBox::aboutQt(parent, title);
}

void AboutQtBox::setHandler(Handler handler)
{
    AboutQtBox::handler() = std::move(handler);
}

} // namespace ZCore
