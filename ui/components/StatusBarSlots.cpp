#include "ui/components/StatusBarSlots.h"

#include <QStatusBar>
#include <QVariant>

namespace Ui::Components {

namespace {

// Set while the widget is in the bar: the bar does not list its widgets, so the placed ones carry
// their rank and kind themselves.
const char* RANK_PROPERTY = "tqs_status_rank";
const char* PERMANENT_PROPERTY = "tqs_status_permanent";

} // namespace

void StatusBarSlots::insert(QStatusBar* bar, QWidget* widget, int rank, bool permanent)
{
    if (!bar || !widget)
        return;
    int index = 0;
    int placed_count = 0;
    for (const QWidget* placed : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant placed_rank = placed->property(RANK_PROPERTY);
        if (placed == widget || !placed_rank.isValid() ||
            placed->property(PERMANENT_PROPERTY).toBool() != permanent)
            continue;
        ++placed_count;
        if (placed_rank.toInt() <= rank)
            ++index;
    }
    widget->setProperty(RANK_PROPERTY, rank);
    widget->setProperty(PERMANENT_PROPERTY, permanent);
    // The bar warns about an insert at the end of the permanent widgets; adding places it the same.
    if (permanent && index == placed_count)
        bar->addPermanentWidget(widget, 0);
    else if (permanent)
        bar->insertPermanentWidget(index, widget, 0);
    else if (index == placed_count)
        bar->addWidget(widget, 0);
    else
        bar->insertWidget(index, widget, 0);
}

void StatusBarSlots::remove(QStatusBar* bar, QWidget* widget)
{
    if (!bar || !widget)
        return;
    bar->removeWidget(widget);
    widget->setProperty(RANK_PROPERTY, QVariant());
    widget->setProperty(PERMANENT_PROPERTY, QVariant());
}

} // namespace Ui::Components
