#include "charts/HX/HXTraceSeriesStore.h"

#include "charts/HX/HXTraceDataCache.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/config/HXConfigSettings.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ZSettings.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::HX {

namespace {

using ZData::HX::EHXScanChannels;

const QString IS_VISIBLE_KEY = QStringLiteral("is_visible");

size_t slot(quint16 channel)
{
    return size_t(std::clamp<quint16>(channel, 1, 2) - 1);
}

} // namespace

HXTraceSeriesStore::HXTraceSeriesStore(ZHXChartView* chart_view, HXTraceDataCache* trace_cache)
    : _chart_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_trace_cache) != nullptr);
    for (auto& line : _series)
        line = std::make_unique<QtCharts::QLineSeries>();
    reloadSeries();
}

HXTraceSeriesStore::~HXTraceSeriesStore()
{
    removeFromChart();
}

QtCharts::QLineSeries* HXTraceSeriesStore::series(EHXScanChannels channel) const
{
    return _series[slot(quint16(channel))].get();
}

void HXTraceSeriesStore::reloadSeries()
{
    removeFromChart();
    if (!_chart_view || !_trace_cache)
        return;
    // The view's channel is NO_SCAN_CHANNEL until its profile is restored.
    const auto channel = EHXScanChannels(slot(_chart_view->getScanChannel()) + 1);
    const QVector<QPointF> points =
        _trace_cache->getConvertedTrace(quint16(channel), _chart_view->getChartType());
    if (points.isEmpty())
        return;
    QtCharts::QLineSeries* line = series(channel);
    line->clear();
    line->replace(points);
    QtCharts::QChart* chart = _chart_view->chart();
    if (!chart || line->chart() || line->count() == 0)
        return;
    chart->addSeries(line);
    for (QtCharts::QAbstractAxis* axis : {_chart_view->getAxisX(), _chart_view->getAxisY()})
        if (axis)
            line->attachAxis(axis);
}

void HXTraceSeriesStore::removeFromChart()
{
    for (const auto& line : _series)
        if (QtCharts::QChart* chart = line->chart())
            chart->removeSeries(line.get());
}

QtCharts::QAbstractSeries* HXTraceSeriesStore::getSeries(EHXScanChannels channel) const
{
    return series(channel);
}

QColor HXTraceSeriesStore::getSeriesColor(EHXScanChannels channel) const
{
    return series(channel)->color();
}

void HXTraceSeriesStore::setSeriesColor(EHXScanChannels channel, const QColor& color)
{
    series(channel)->setColor(color);
    emit signalChangedSeriesColor(channel);
}

bool HXTraceSeriesStore::isSeriesVisible(EHXScanChannels channel) const
{
    return series(channel)->isVisible();
}

void HXTraceSeriesStore::setSeriesVisible(EHXScanChannels channel, bool visible)
{
    series(channel)->setVisible(visible);
    emit signalChangedSeriesVisibility(channel);
}

bool HXTraceSeriesStore::isSeriesEmpty(EHXScanChannels channel) const
{
    return series(channel)->count() == 0;
}

void HXTraceSeriesStore::saveSettings(ZCore::ZSettings* settings)
{
    for (size_t i = 0; i < _series.size(); ++i) {
        settings->beginGroup(EnumPrinter::toString(EHXScanChannels(i + 1)));
        settings->setValue(IS_VISIBLE_KEY, _series[i]->isVisible());
        settings->endGroup();
    }
}

void HXTraceSeriesStore::restoreSettings(ZCore::ZSettings* settings)
{
    for (size_t i = 0; i < _series.size(); ++i) {
        settings->beginGroup(EnumPrinter::toString(EHXScanChannels(i + 1)));
        _series[i]->setVisible(Config::readKey<bool>(settings, IS_VISIBLE_KEY, true));
        settings->endGroup();
    }
}

} // namespace ZChart::HX
