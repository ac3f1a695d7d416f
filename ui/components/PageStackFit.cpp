/*
 * Computes each page's needed width from its layout items, counting a scroll area by its content
 * plus frame and vertical scroll bar. The stack is fixed at the widest of the pages in use or
 * shown, never below the least width. Layout requests and in-use property changes on watched pages
 * and contents restart a zero-delay timer, so a burst of events ends in one fit.
 */
#include "ui/components/PageStackFit.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVariant>
#include <algorithm>

namespace Ui::Components {

namespace {

QScrollArea* scrollAreaOf(QLayoutItem* item)
{
    return item ? qobject_cast<QScrollArea*>(item->widget()) : nullptr;
}

// What one page needs: the widest of its layout's items, a scroll area counted by its content (which it
// would otherwise clip or scroll sideways) with the area's frame and a vertical scroll bar.
int pageWidth(const QWidget* page)
{
    const QLayout* layout = page->layout();
    // A page without a layout falls back on its own size hint.
    if (!layout)
        return page->minimumSizeHint().width();
    int widest = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        const QScrollArea* area = scrollAreaOf(item);
        int width = item->minimumSize().width();
        if (area && area->widget()) {
            const QWidget* content = area->widget();
            // The frame is what the area adds around its viewport; e.g. a width of 300 with a 296
            // viewport gives 4.
            const int frame = area->width() - area->maximumViewportSize().width();
            // The larger of content hint and explicit minimum wins, so a minimum set on the
            // content is respected.
            width = std::max(content->minimumSizeHint().width(), content->minimumWidth()) + frame +
                    area->verticalScrollBar()->sizeHint().width();
        }
        widest = std::max(widest, width);
    }
    const QMargins margins = layout->contentsMargins();
    return widest + margins.left() + margins.right();
}

} // namespace

PageStackFit::PageStackFit(QStackedWidget* stack, int least_width)
    : QObject(stack), _stack(stack), _least_width(least_width)
{
    _fit_timer.setSingleShot(true);
    _fit_timer.setInterval(0);
    connect(&_fit_timer, &QTimer::timeout, this, &PageStackFit::fit);
    if (!stack)
        return;
    for (int i = 0; i < stack->count(); ++i)
        watch(stack->widget(i));
    // A page change is fitted on the next turn, merged with any layout requests it causes.
    connect(stack, &QStackedWidget::currentChanged, &_fit_timer, qOverload<>(&QTimer::start));
    fit();
}

void PageStackFit::watch(QWidget* page)
{
    if (!page)
        return;
    // A cap below the needed width would clip the page inside the fixed stack.
    page->setMaximumWidth(QWIDGETSIZE_MAX);
    page->installEventFilter(this);
    const QLayout* layout = page->layout();
    for (int i = 0; layout && i < layout->count(); ++i) {
        QScrollArea* area = scrollAreaOf(layout->itemAt(i));
        if (!area)
            continue;
        area->setMaximumWidth(QWIDGETSIZE_MAX);
        if (QWidget* content = area->widget()) {
            content->setMaximumWidth(QWIDGETSIZE_MAX);
            // The content's own layout requests reach the filter as well.
            content->installEventFilter(this);
        }
    }
}

void PageStackFit::setPageInUse(QWidget* page, bool in_use)
{
    // Setting only on a change avoids a property event, and with it a refit, when the state is
    // unchanged.
    if (page && page->property(IN_USE_PROPERTY) != QVariant(in_use))
        page->setProperty(IN_USE_PROPERTY, in_use);
}

int PageStackFit::neededWidth() const
{
    int needed = _least_width;
    for (int i = 0; _stack && i < _stack->count(); ++i) {
        const QWidget* page = _stack->widget(i);
        const QVariant in_use = page ? page->property(IN_USE_PROPERTY) : QVariant();
        // A page with no property counts as in use; an out-of-use page still counts while it is
        // shown.
        if (in_use.isValid() && !in_use.toBool() && page != _stack->currentWidget())
            continue;
        needed = std::max(needed, pageWidth(page));
    }
    return needed;
}

void PageStackFit::fit()
{
    if (!_stack)
        return;
    // A page's layout may have moved its scroll area to another row since it was watched.
    for (int i = 0; i < _stack->count(); ++i)
        watch(_stack->widget(i));
    const int needed = neededWidth();
    // An unchanged width skips a needless resize.
    if (_stack->minimumWidth() != needed || _stack->maximumWidth() != needed)
        _stack->setFixedWidth(needed);
}

bool PageStackFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest ||
        (event->type() == QEvent::DynamicPropertyChange &&
         static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == IN_USE_PROPERTY))
        _fit_timer.start();
    return QObject::eventFilter(watched, event);
}

} // namespace Ui::Components
