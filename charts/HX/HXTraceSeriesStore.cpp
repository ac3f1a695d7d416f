/*
 * Keeps two series slots, for S11 and S21, in the shared trace series store. Slot i stands for
 * channel i + 1, and slot() maps any channel value onto slot 0 or 1. The store asks which slot and
 * which points to show through shownSlot and shownPoints, which read the view's channel and chart
 * type. Color and visibility changes are re-emitted as channel signals, and visibility is saved
 * under one settings group per channel.
 */
#include "charts/HX/HXTraceSeriesStore.h"

#include "charts/HX/HXTraceDataCache.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ZSettings.h"

#include <QtCharts/QLineSeries>
#include <algorithm>

namespace ZChart::HX {

namespace {

using ZData::HX::EHXScanChannels;

int slot(EHXScanChannels channel)
{
    // Clamps the channel to 1..2 and then shifts it: channel 1 gives slot 0 and channel 2 gives
    // slot 1. Channel 0 maps to slot 0, and any value above 2 maps to slot 1.
    return std::clamp<int>(int(channel), 1, 2) - 1;
}

} // namespace

HXTraceSeriesStore::HXTraceSeriesStore(ZHXChartView* chart_view, HXTraceDataCache* trace_cache)
    : ATraceSeriesStore(chart_view, 2), _hx_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_trace_cache) != nullptr);
    // The series are filled during construction, so the trace cache must already be set when this
    // runs.
    reloadSeries();
}

int HXTraceSeriesStore::shownSlot() const
{
    // The view's channel is NO_SCAN_CHANNEL until its profile is restored.
    return _hx_view ? slot(EHXScanChannels(_hx_view->getScanChannel())) : 0;
}

QVector<QPointF> HXTraceSeriesStore::shownPoints() const
{
    if (!_hx_view || !_trace_cache)
        return {};
    // The trace is fetched for the clamped channel, slot + 1, so a view channel outside the range
    // shows S11 or S21.
    return _trace_cache->getConvertedTrace(quint16(shownSlot() + 1), _hx_view->getChartType());
}

void HXTraceSeriesStore::changedColor(int slot)
{
    // Slot numbers go out as channels, so slot 0 is reported as channel 1.
    emit signalChangedSeriesColor(EHXScanChannels(slot + 1));
}

void HXTraceSeriesStore::changedVisibility(int slot)
{
    emit signalChangedSeriesVisibility(EHXScanChannels(slot + 1));
}

QtCharts::QAbstractSeries* HXTraceSeriesStore::getSeries(EHXScanChannels channel) const
{
    return seriesAt(slot(channel));
}

QColor HXTraceSeriesStore::getSeriesColor(EHXScanChannels channel) const
{
    return seriesAt(slot(channel))->color();
}

void HXTraceSeriesStore::setSeriesColor(EHXScanChannels channel, const QColor& color)
{
    setSlotColor(slot(channel), color);
}

bool HXTraceSeriesStore::isSeriesVisible(EHXScanChannels channel) const
{
    return seriesAt(slot(channel))->isVisible();
}

void HXTraceSeriesStore::setSeriesVisible(EHXScanChannels channel, bool visible)
{
    setSlotVisible(slot(channel), visible);
}

bool HXTraceSeriesStore::isSeriesEmpty(EHXScanChannels channel) const
{
    return seriesAt(slot(channel))->count() == 0;
}

void HXTraceSeriesStore::saveSettings(ZCore::ZSettings* settings)
{
    // Each slot is saved under a group named by its channel's printed name. Restoring must use the
    // same names to find the values again.
    for (int i = 0; i < seriesCount(); ++i) {
        settings->beginGroup(EnumPrinter::toString(EHXScanChannels(i + 1)));
        saveVisibility(settings, i);
        settings->endGroup();
    }
}

void HXTraceSeriesStore::restoreSettings(ZCore::ZSettings* settings)
{
    // The groups are read in the same slot order and with the same names as when they were saved.
    for (int i = 0; i < seriesCount(); ++i) {
        settings->beginGroup(EnumPrinter::toString(EHXScanChannels(i + 1)));
        restoreVisibility(settings, i);
        settings->endGroup();
    }
}

} // namespace ZChart::HX
