/*
 * Binds a traces-list row to the series of whichever scan channel its chart view currently shows,
 * so visibility and colour follow the view's channel.
 */
#include "ui/components/HX/HXChartTracesListEntry.h"

namespace Ui::Components::HX {

using ZData::HX::EHXScanChannels;

HXChartTracesListEntry::HXChartTracesListEntry(int number) : TChartTracesListEntry(number)
{
    _tag = QStringLiteral("HXChartTracesListEntry");
}

EHXScanChannels HXChartTracesListEntry::viewChannel() const
{
    // A row not yet tied to a chart view works on S11.
    return _chart_view ? EHXScanChannels(_chart_view->getScanChannel()) : EHXScanChannels::S11;
}

bool HXChartTracesListEntry::isSeriesVisible() const
{
    return _trace_series_store->isSeriesVisible(viewChannel());
}

void HXChartTracesListEntry::setSeriesVisible(bool visible)
{
    _trace_series_store->setSeriesVisible(viewChannel(), visible);
}

QColor HXChartTracesListEntry::seriesColor() const
{
    return _trace_series_store->getSeriesColor(viewChannel());
}

} // namespace Ui::Components::HX
