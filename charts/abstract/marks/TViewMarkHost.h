/*
 * Answers a vector mode's marks with the chart, main series, axes, chart type, series points, DTF
 * ranges, visibility and arrangement of one chart view. The view is held through QPointer, so it
 * becomes null once the view is destroyed. After that, every accessor returns a neutral value:
 * null pointers, zeros, false, -1, or NO_CHART_TYPE. Allowed mark types come from ConfigT for the
 * view's current chart type.
 */
#pragma once

#include "charts/abstract/marks/IMarkHost.h"

#include <QPointer>
#include <QtCharts/QChart>

namespace ZChart::Marks {

// A vector mode's chart view as its marks see it. ViewT is the view (chart, live series, axes, chart
// type, series points, configuration with its DTF record, marks store, data mark processor); ConfigT
// offers the mark types of a chart type; ChartTypeT ends with END.
template <class ViewT, class ConfigT, class ChartTypeT> class TViewMarkHost : public IMarkHost {
public:
    explicit TViewMarkHost(ViewT* chart_view) : _chart_view(chart_view) {}

    ViewT* chartView() const { return _chart_view.data(); }

    QGraphicsView* markView() const override { return _chart_view.data(); }
    // Returns null without a view.
    QtCharts::QChart* markChart() const override { return _chart_view ? _chart_view->chart() : nullptr; }
    QtCharts::QLineSeries* markMainSeries() const override
    {
        return _chart_view ? _chart_view->getMainSeries() : nullptr;
    }
    quint16 markChartType() const override
    {
        // NO_CHART_TYPE is the largest quint16, so allowedMarkTypes never finds it below END and
        // returns an empty list without a view.
        return _chart_view ? _chart_view->getChartType() : NO_CHART_TYPE;
    }
    bool isCircularChart() const override { return _chart_view && _chart_view->isSmithOrPolar(); }
    QVector<quint16> allowedMarkTypes() const override
    {
        const quint16 chart_type = markChartType();
        QVector<quint16> types;
        // Chart types at or past END yield no mark types.
        if (chart_type < quint16(ChartTypeT::END)) {
            for (const auto type : ConfigT::getMarkTypes(chart_type))
                types << quint16(type);
        }
        return types;
    }
    bool isSeriesIndexValid(quint16 series_idx) const override
    {
        return _chart_view && _chart_view->isValidSeriesIndex(series_idx);
    }
    QPointF seriesPointAt(quint16 series_idx, int index) const override
    {
        return _chart_view ? _chart_view->seriesPointAt(series_idx, index) : QPointF(0.0, 0.0);
    }
    double valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const override
    {
        // The scene position is mapped into view coordinates before the view converts it to a
        // value.
        return _chart_view ? _chart_view->valueAtScenePos(series_idx, _chart_view->mapFromScene(scene_pos))
                           : 0.0;
    }
    QtCharts::QValueAxis* markAxisX() const override
    {
        return _chart_view ? _chart_view->getAxisX() : nullptr;
    }
    QtCharts::QValueAxis* markAxisY() const override
    {
        return _chart_view ? _chart_view->getAxisY() : nullptr;
    }
    void dtfRange(double& lo, double& hi) const override
    {
        // Both bounds are zeroed first, so without a view the caller gets 0 to 0.
        lo = 0.0;
        hi = 0.0;
        if (_chart_view)
            _chart_view->getXRange(lo, hi);
    }
    void dtfAxisLimits(double& lo, double& hi) const override
    {
        // Stays 0 to 0 when there is no view, no configuration or no DTF record.
        lo = 0.0;
        hi = 0.0;
        const auto* config = _chart_view ? _chart_view->getConfig() : nullptr;
        if (config && config->getDTFConfig())
            config->getDTFConfig()->getAxisLimits(lo, hi);
    }
    bool areMarksVisible() const override
    {
        const auto* store = _chart_view ? _chart_view->getMarksStore() : nullptr;
        // Marks count as hidden when there is no store.
        return store && store->isVisible();
    }
    qint32 chartArrange() const override { return _chart_view ? _chart_view->getChartArrange() : -1; }
    ADataMarkProcessor* markProcessor() const override
    {
        return _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
    }

private:
    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

    QPointer<ViewT> _chart_view;
};

} // namespace ZChart::Marks
