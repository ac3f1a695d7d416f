#pragma once

#include <QPointer>
#include <QWidget>

namespace Ui::Components {

// Switches a widget's repainting off for the life of the guard, so that a burst of changes costs
// one repaint when it ends. A null widget, or one deleted meanwhile, is ignored.
class TWidgetUpdatesLock {
public:
    explicit TWidgetUpdatesLock(QWidget* widget) : _widget(widget)
    {
        if (_widget)
            _widget->setUpdatesEnabled(false);
    }

    ~TWidgetUpdatesLock()
    {
        if (_widget)
            _widget->setUpdatesEnabled(true);
    }

    TWidgetUpdatesLock(const TWidgetUpdatesLock&) = delete;
    TWidgetUpdatesLock& operator=(const TWidgetUpdatesLock&) = delete;

private:
    QPointer<QWidget> _widget;
};

} // namespace Ui::Components
