#include "ui/components/TQ/TQChartTracesListEntry.h"

namespace Ui::Components::TQ {

TQChartTracesListEntry::TQChartTracesListEntry(int number) : TChartTracesListEntry(number)
{
    _tag = QStringLiteral("TQChartTracesListEntry");
}

bool TQChartTracesListEntry::isSeriesVisible() const
{
    return _trace_series_store->isSeriesVisible();
}

void TQChartTracesListEntry::setSeriesVisible(bool visible)
{
    _trace_series_store->setSeriesVisible(visible);
}

QColor TQChartTracesListEntry::seriesColor() const
{
    return _trace_series_store->getSeriesColor();
}

} // namespace Ui::Components::TQ
