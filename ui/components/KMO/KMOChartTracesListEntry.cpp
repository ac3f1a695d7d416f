/*
 * Constructs the spectrum chart traces row; its tag is set after the base's constructor has run.
 */
#include "ui/components/KMO/KMOChartTracesListEntry.h"

namespace Ui::Components::KMO {

KMOChartTracesListEntry::KMOChartTracesListEntry(int number) : TSingleSeriesChartTracesListEntry(number)
{
    _tag = QStringLiteral("KMOChartTracesListEntry");
}

} // namespace Ui::Components::KMO
