#pragma once

#include "charts/abstract/ASweepChartView.h"

#include <memory>
#include <utility>

namespace ZChart::Abstract {

// A vector mode's chart view on the shared base: the mode names its parts in Traits and its view class
// derives from TSweepChartView<Traits>. Traits gives View (the mode's view class), ChartType (with SMITH,
// POLAR, SWR, DTF, LOSS, IMP_ABS, IMP_RE, IMP_IM and END), Config, Processor, Transformer, DataScan,
// Traces (with getTracesStore), Trace, Cache, SeriesStore, MarksStore and MarksTable. The mode sets the
// data scan and traces services and calls makeProcessors in its initDependencies. The members are defined
// in TSweepChartViewImpl.h, which the mode's view source includes with an explicit instantiation.
template <typename Traits> class TSweepChartView : public ASweepChartView {
public:
    using View = typename Traits::View;
    using ChartType = typename Traits::ChartType;
    using Config = typename Traits::Config;
    using Processor = typename Traits::Processor;
    using Transformer = typename Traits::Transformer;
    using Cache = typename Traits::Cache;
    using SeriesStore = typename Traits::SeriesStore;
    using MarksStore = typename Traits::MarksStore;
    using MarksTable = typename Traits::MarksTable;

    // Exists while the view's resources are loaded.
    Config* getConfig() const { return _config.get(); }
    Transformer* getAxesTransformer() const { return _axes_transformer.get(); }
    Processor* getScanDataProcessor() const { return _scan_processor.get(); }
    // Both exist between create and destroy.
    MarksStore* getMarksStore() const { return _marks_store.get(); }
    MarksTable* getMarksTable() const { return _marks_table; }
    // The series store and the cache of stored trace index (0 based); null outside the stored traces.
    SeriesStore* getTraceSeries(int index) const;
    Cache* getTraceCache(int index) const;

protected:
    explicit TSweepChartView(QWidget* parent) : ASweepChartView(parent) {}
    ~TSweepChartView() override;

    View* self() { return static_cast<View*>(this); }

    // Builds the scan data processor and the axes transformer for the view and fills their tables.
    void makeProcessors()
    {
        _scan_processor = std::make_unique<Processor>(self());
        _axes_transformer = std::make_unique<Transformer>(self());
        _scan_processor->initFactoryMethods();
        _axes_transformer->initFactoryMethods();
    }

    ZData::Abstract::ASweepDataScan* sweepDataScan() const override;
    ZData::Abstract::ASStoredTraces* tracesService() const override;
    ZData::Abstract::ATracesStore* tracesStore() const override;
    ZChart::Config::ChartViewConfig* viewConfig() const override;
    ZCore::IComponentSettings* configSettings() const override;
    void createConfig() override;
    void destroyConfig() override;
    bool isValidType(quint16 type) const override;
    bool isCircularType(quint16 type) const override;
    bool isDTFType(quint16 type) const override;
    bool isSWRType(quint16 type) const override;
    QString typeName(quint16 type) const override;
    QString circularBackground(quint16 type) const override;
    void setupAxes(quint16 type) override;
    void setupAxisTitles() override;
    // LOSS and the impedances fit their Y axis to the live series.
    void autoRangeAxes(quint16 type) override;
    void convertScanPoints(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                           quint16 type) const override;
    void findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const override;
    std::pair<std::unique_ptr<ATraceDataCache>, std::unique_ptr<ATraceSeriesStore>>
    makeTraceSeries(ZData::Abstract::ATraceData* trace) override;
    QWidget* createMarks() override;
    void destroyMarks() override;
    void marksLoadActive() override;
    void marksUnloadActive() override;
    void marksTableGeometry() override;
    void marksAfterData() override;
    void marksAfterRange() override;
    void marksTheme(int theme_index) override;
    void generateMarksDefaults(ZCore::ZSettings* settings) override;
    void saveMarks(ZCore::ZSettings* settings, bool with_store) override;
    void restoreMarksTable(ZCore::ZSettings* settings) override;
    void restoreMarks(ZCore::ZSettings* settings) override;
    bool createMarkAt(double value) override;

    typename Traits::DataScan* _data_scan = nullptr;
    typename Traits::Traces* _traces = nullptr;
    std::unique_ptr<Config> _config;
    std::unique_ptr<Processor> _scan_processor;
    std::unique_ptr<Transformer> _axes_transformer;
    // Owned through the base's proxy.
    MarksTable* _marks_table = nullptr;
    std::unique_ptr<MarksStore> _marks_store;
};

} // namespace ZChart::Abstract
