#pragma once

#include "charts/abstract/TSweepChartView.h"
#include "core/services/abstract/TScanPoint.h"

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QVector>
#include <memory>
#include <utility>

namespace ZData::HX {
enum class EHXScanChannels : quint16;
class SHXCalibration;
class SHXDataScan;
class SHXTraces;
namespace TrM {
class HXTraceData;
}
} // namespace ZData::HX

namespace ZCore {
class ZSettings;
}

namespace ZChart::HX {

class HXTraceDataCache;
class HXTraceSeriesStore;
class ZHXChartConfig;
class HXChartAxesTransformer;
class HXChartScanDataProcessor;
class HXDataMarkProcessor;
class ZHXMark;
class ZHXMarksStore;
class ZHXMarksTable;
class ZHXChartView;
enum class EHXChartType : quint16;

// The two-port parts of the shared chart view.
struct HXChartViewTraits {
    using View = ZHXChartView;
    using ChartType = EHXChartType;
    using Config = ZHXChartConfig;
    using Processor = HXChartScanDataProcessor;
    using Transformer = HXChartAxesTransformer;
    using DataScan = ZData::HX::SHXDataScan;
    using Traces = ZData::HX::SHXTraces;
    using Trace = ZData::HX::TrM::HXTraceData;
    using Cache = HXTraceDataCache;
    using SeriesStore = HXTraceSeriesStore;
    using MarksStore = ZHXMarksStore;
    using MarksTable = ZHXMarksTable;
};

// Chart view of the two-port class: one scan channel (S11 or S21) in one chart type.
class ZHXChartView : public Abstract::TSweepChartView<HXChartViewTraits> {
    Q_OBJECT

public:
    static constexpr quint16 NO_SCAN_CHANNEL = 0xFFFF;

    explicit ZHXChartView(QWidget* parent = nullptr);
    ~ZHXChartView() override;

    QString tag() const override;

    void initDependencies() override;
    // The shared connections and the traces service's saved memory files.
    bool loadConnections() override;

    void setChartArrange(qint32 corner) override;

    // The channel counter follows the active views' channels.
    bool loadActive() override;
    bool unloadActive() override;

    void setScanChannel(quint16 channel);

    // X unit: EHXChartTargetUnits (MHz, or ns / metres for DTF by its domain).
    quint16 getTargetUnits() const;
    double getPointFrequency(quint16 series_idx, int point_idx) const override;

    quint16 getScanChannel() const { return _scan_channel; }
    HXDataMarkProcessor* getDataMarkProcessor() const { return _mark_processor.get(); }

signals:
    void signalChangedScanChannel();

public slots:
    void slotGotScanChannelData(ZData::HX::EHXScanChannels target_channel);
    void slotTracesSavedMemoryFile();

protected:
    const char* qualifiedName() const override { return "ZChart::HX::ZHXChartView"; }
    void connectModeActive(QList<QMetaObject::Connection>& connections) override;
    QMetaObject::Connection connectScanData() override;

    bool isOfferedType(quint16 type) const override;
    const char* typeRangeAssertion() const override
    {
        return "( new_type >= EHXChartType( 0 ) ) && ( new_type < EHXChartType::END )";
    }
    const char* seriesIndexAssertion() const override { return "series_idx < _trace_series_stores.size()"; }
    quint16 zeroSpanType() const override;
    quint16 defaultChartType() const override;
    void updateTitle() override;
    int initialXTicks() const override;

    void autoRangeAxes(quint16 type) override;
    bool takeScanPoints(QVector<ZData::TScanPoint>& out) override;
    bool stillDrawable() const override;

    void writeModeKeys(ZCore::ZSettings& settings, bool defaults) override;
    void restoreModeKeys(const ZCore::ZSettings& settings) override;

    bool selectMarkObject(QGraphicsObject* object) override;

private:
    QString channelName(quint16 channel) const;
    // The view's channel as a valid series index source: S11 or S21.
    ZData::HX::EHXScanChannels seriesChannel() const;

    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    quint16 _scan_channel = NO_SCAN_CHANNEL;
    // The channel of the points taken last.
    quint16 _pending_channel = NO_SCAN_CHANNEL;
    std::unique_ptr<HXDataMarkProcessor> _mark_processor;
};

} // namespace ZChart::HX
