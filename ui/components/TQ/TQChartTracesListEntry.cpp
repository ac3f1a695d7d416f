/*
 * Sets the row's tag to its class name; all else comes from the single-series base.
 */
#include "ui/components/TQ/TQChartTracesListEntry.h"

namespace Ui::Components::TQ {

TQChartTracesListEntry::TQChartTracesListEntry(int number) : TSingleSeriesChartTracesListEntry(number)
{
    _tag = QStringLiteral("TQChartTracesListEntry");
}

} // namespace Ui::Components::TQ
