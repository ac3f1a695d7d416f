#pragma once

#include "charts/TQ/ITQChartHost.h"
#include "charts/abstract/TSweepChartView.h"
#include "core/services/abstract/TScanPoint.h"

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QVector>
#include <memory>
#include <utility>

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
class STQTraces;
namespace TrM {
class TQTraceData;
}
} // namespace ZData::TQ

namespace ZChart::TQ {

class TQChartAxesTransformer;
class TQChartScanDataProcessor;
class TQDataMarkProcessor;
class TQTraceDataCache;
class TQTraceSeriesStore;
class ZTQChartConfig;
class ZTQMarksStore;
class ZTQMarksTable;
class ZTQChartView;
enum class ETQChartType : quint16;

// The reflectometer parts of the shared chart view.
struct TQChartViewTraits {
    using View = ZTQChartView;
    using ChartType = ETQChartType;
    using Config = ZTQChartConfig;
    using Processor = TQChartScanDataProcessor;
    using Transformer = TQChartAxesTransformer;
    using DataScan = ZData::TQ::STQDataScan;
    using Traces = ZData::TQ::STQTraces;
    using Trace = ZData::TQ::TrM::TQTraceData;
    using Cache = TQTraceDataCache;
    using SeriesStore = TQTraceSeriesStore;
    using MarksStore = ZTQMarksStore;
    using MarksTable = ZTQMarksTable;
};

// Chart view of the reflectometer class: the live S11 sweep in one chart type, with up to six stored traces.
class ZTQChartView : public Abstract::TSweepChartView<TQChartViewTraits>, public ITQChartHost {
    Q_OBJECT

public:
    explicit ZTQChartView(QWidget* parent = nullptr);
    ~ZTQChartView() override;

    QString tag() const override;

    void initDependencies() override;
    // The first placement of any reflectometer view is logged at info level.
    void setChartArrange(qint32 corner) override;

    // ITQChartHost.
    ZTQChartConfig* getConfig() const override { return TSweepChartView::getConfig(); }
    quint16 getChartType() const override { return ASweepChartView::getChartType(); }
    QtCharts::QValueAxis* getAxisX() const override { return ASweepChartView::getAxisX(); }
    QtCharts::QValueAxis* getAxisY() const override { return ASweepChartView::getAxisY(); }
    QtCharts::QLineSeries* getMainSeries() const override { return ASweepChartView::getMainSeries(); }
    QSizeF getCircularScale() const override { return getChartImageScale(); }

    bool isCircularChart() const { return isSmithOrPolar(); }
    // What the view's marks read of their points.
    TQDataMarkProcessor* getDataMarkProcessor() const { return _mark_processor.get(); }
    // ETQChartTargetUnits: MHz, or for DTF ns in the time domain and metres in the distance domain; also
    // the ETQChartTargetLabels value.
    quint16 getChartTargetUnits() const;
    // DTF window in domain units, else the scan range in MHz: the range marks may take.
    void getTargetRange(double& min, double& max) const { getXRange(min, max); }
    void setXAxisUseAltTicks(bool use) { setXUseAltTicks(use); }
    void setYAxisUseAltTicks(bool use) { setYUseAltTicks(use); }
    bool getXUseAltTicks() const { return isXUseAltTicks(); }
    bool getYUseAltTicks() const { return isYUseAltTicks(); }
    // Shows or hides every stored trace's series; each store announces it.
    void setTracesVisible(bool visible) { setTraceSeriesVisible(visible); }
    bool isSeriesIndexValid(quint16 series_idx) const { return isValidSeriesIndex(series_idx); }
    QPointF pointAt(quint16 series_idx, int point_idx) const { return seriesPointAt(series_idx, point_idx); }
    // Live series: the service's point (index clamped by the service); a stored trace: its point at the
    // index clamped to the trace, 0 for an empty trace.
    double frequencyAtIndex(quint16 series_idx, int point_idx) const;
    double getPointFrequency(quint16 series_idx, int point_idx) const override
    {
        return frequencyAtIndex(series_idx, point_idx);
    }
    double valueAtPosition(quint16 series_idx, const QPointF& position) const
    {
        return valueAtScenePos(series_idx, position.toPoint());
    }

public slots:
    void slotGotScanChannelData() { slotGotScanData(); }
    void slotScanClearedBufferData() { slotScanClearedBuffersData(); }

protected:
    const char* qualifiedName() const override { return "ZChart::TQ::ZTQChartView"; }
    void connectModeActive(QList<QMetaObject::Connection>& connections) override;
    QMetaObject::Connection connectScanData() override;

    bool isOfferedType(quint16 type) const override;
    const char* typeRangeAssertion() const override
    {
        return "( new_type >= ETQChartType( 0 ) ) && ( new_type < ETQChartType::END )";
    }
    const char* seriesIndexAssertion() const override { return "trace_series < _trace_series_stores.size()"; }
    quint16 zeroSpanType() const override;
    quint16 defaultChartType() const override;
    void updateTitle() override;
    int initialXTicks() const override;

    bool takeScanPoints(QVector<ZData::TScanPoint>& out) override;

    bool selectMarkObject(QGraphicsObject* object) override;

private:
    ZData::TQ::STQCalibration* _tq_calib = nullptr;
    std::unique_ptr<TQDataMarkProcessor> _mark_processor;
};

} // namespace ZChart::TQ
