/*
 * Defines TSweepChartView's members, which answer the base class's hooks with the mode's Traits
 * types. The type checks compare against ChartType values. Axis and point work goes to the
 * transformer and processor, which are built in makeProcessors. The marks hooks forward to the
 * marks store and table. Hooks that reach the transformer or processor dereference them unchecked,
 * so makeProcessors must have run first. Most marks hooks check for the store or table and do
 * nothing without it.
 */
#pragma once

#include "charts/abstract/ATraceSeriesStore.h"
#include "charts/abstract/TSweepChartView.h"
#include "charts/abstract/TTraceDataCache.h"
#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"

namespace ZChart::Abstract {

template <typename Traits> TSweepChartView<Traits>::~TSweepChartView() = default;

template <typename Traits>
typename Traits::SeriesStore* TSweepChartView<Traits>::getTraceSeries(int index) const
{
    // The base hands back stores as base pointers. The cast is unchecked and relies on each store
    // coming from makeTraceSeries as a SeriesStore.
    return static_cast<SeriesStore*>(traceSeriesStore(index));
}

template <typename Traits> typename Traits::Cache* TSweepChartView<Traits>::getTraceCache(int index) const
{
    return static_cast<Cache*>(traceCache(index));
}

template <typename Traits> ZData::Abstract::ASweepDataScan* TSweepChartView<Traits>::sweepDataScan() const
{
    return _data_scan;
}

template <typename Traits> ZData::Abstract::ASStoredTraces* TSweepChartView<Traits>::tracesService() const
{
    return _traces;
}

template <typename Traits> ZData::Abstract::ATracesStore* TSweepChartView<Traits>::tracesStore() const
{
    // Null until the traces service is set.
    return _traces ? _traces->getTracesStore() : nullptr;
}

template <typename Traits> ZChart::Config::ChartViewConfig* TSweepChartView<Traits>::viewConfig() const
{
    // The same Config object answers viewConfig and configSettings. It is null between
    // destroyConfig and createConfig.
    return _config.get();
}

template <typename Traits> ZCore::IComponentSettings* TSweepChartView<Traits>::configSettings() const
{
    return _config.get();
}

template <typename Traits> void TSweepChartView<Traits>::createConfig()
{
    // Replaces any earlier configuration, destroying it.
    _config = std::make_unique<Config>();
}

template <typename Traits> void TSweepChartView<Traits>::destroyConfig()
{
    _config.reset();
}

template <typename Traits> bool TSweepChartView<Traits>::isValidType(quint16 type) const
{
    // Valid types run up to, but not including, END, so END itself and anything above it are
    // rejected.
    return type < quint16(ChartType::END);
}

template <typename Traits> bool TSweepChartView<Traits>::isCircularType(quint16 type) const
{
    return type == quint16(ChartType::SMITH) || type == quint16(ChartType::POLAR);
}

template <typename Traits> bool TSweepChartView<Traits>::isDTFType(quint16 type) const
{
    return type == quint16(ChartType::DTF);
}

template <typename Traits> bool TSweepChartView<Traits>::isSWRType(quint16 type) const
{
    return type == quint16(ChartType::SWR);
}

template <typename Traits> QString TSweepChartView<Traits>::typeName(quint16 type) const
{
    return EnumPrinter::toString(ChartType(type));
}

template <typename Traits> QString TSweepChartView<Traits>::circularBackground(quint16 type) const
{
    // Resource path of the background drawn behind a circular chart. Every other type gets a null
    // QString.
    if (type == quint16(ChartType::SMITH))
        return QStringLiteral(":/images/smith_chart.svg");
    if (type == quint16(ChartType::POLAR))
        return QStringLiteral(":/images/polar_chart.svg");
    return QString();
}

template <typename Traits> void TSweepChartView<Traits>::setupAxes(quint16 type)
{
    // No null check: the transformer is created in makeProcessors.
    _axes_transformer->applyAxes(type);
}

template <typename Traits> void TSweepChartView<Traits>::setupAxisTitles()
{
    _axes_transformer->applyTitles();
}

template <typename Traits> void TSweepChartView<Traits>::autoRangeAxes(quint16 type)
{
    // Other types keep the range that setupAxes gave them.
    if (type == quint16(ChartType::LOSS))
        _axes_transformer->autoRangeLoss();
    else if (type == quint16(ChartType::IMP_ABS) || type == quint16(ChartType::IMP_RE) ||
             type == quint16(ChartType::IMP_IM))
        _axes_transformer->autoRangeImpedance();
}

template <typename Traits>
void TSweepChartView<Traits>::convertScanPoints(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                                                quint16 type) const
{
    _scan_processor->process(input, output, type);
    // Runs after process has filled output, because the converters write X in Hz. DTF, SMITH and
    // POLAR keep their own X.
    Processor::toMegahertzX(output, type);
}

template <typename Traits>
void TSweepChartView<Traits>::findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const
{
    _scan_processor->findDTFPeaks(points, out);
}

template <typename Traits>
std::pair<std::unique_ptr<ATraceDataCache>, std::unique_ptr<ATraceSeriesStore>>
TSweepChartView<Traits>::makeTraceSeries(ZData::Abstract::ATraceData* trace)
{
    // The cache is created first because the store is given its raw pointer. The pair hands
    // ownership of both to the caller. The trace is cast to Traits::Trace unchecked.
    auto cache = std::make_unique<Cache>(_scan_processor.get(), static_cast<typename Traits::Trace*>(trace));
    auto store = std::make_unique<SeriesStore>(self(), cache.get());
    return {std::move(cache), std::move(store)};
}

template <typename Traits> QWidget* TSweepChartView<Traits>::createMarks()
{
    _marks_store = std::make_unique<MarksStore>(self());
    // Returned so the base can take the widget in; the pointer kept here is only a handle.
    _marks_table = new MarksTable(self());
    return _marks_table;
}

template <typename Traits> void TSweepChartView<Traits>::destroyMarks()
{
    // The table pointer is only cleared, not deleted, while the store is destroyed here.
    _marks_table = nullptr;
    _marks_store.reset();
}

template <typename Traits> void TSweepChartView<Traits>::marksLoadActive()
{
    // The assertion flags a call before createMarks. The check keeps such a call from
    // dereferencing null if the assertion does not stop it.
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->loadActive();
}

template <typename Traits> void TSweepChartView<Traits>::marksUnloadActive()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->unloadActive();
}

template <typename Traits> void TSweepChartView<Traits>::marksTableGeometry()
{
    if (!_marks_table)
        return;
    _marks_table->updateHeight();
    _marks_table->updatePosition();
}

template <typename Traits> void TSweepChartView<Traits>::marksAfterData()
{
    // Refreshes the marks' values after new data.
    if (_marks_table)
        _marks_table->updateMarks();
}

template <typename Traits> void TSweepChartView<Traits>::marksAfterRange()
{
    // Moves the marks to their new positions after the axis range changes.
    if (_marks_table)
        _marks_table->relocateMarks();
}

template <typename Traits> void TSweepChartView<Traits>::marksTheme(int theme_index)
{
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

template <typename Traits> void TSweepChartView<Traits>::generateMarksDefaults(ZCore::ZSettings* settings)
{
    if (_marks_store)
        _marks_store->generateDefaultSettings(settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(settings);
}

template <typename Traits>
void TSweepChartView<Traits>::saveMarks(ZCore::ZSettings* settings, bool with_store)
{
    // With with_store false, only the table's settings are written and the store's stay as they
    // were.
    if (_marks_store && with_store)
        _marks_store->saveSettings(settings);
    if (_marks_table)
        _marks_table->saveSettings(settings);
}

template <typename Traits> void TSweepChartView<Traits>::restoreMarksTable(ZCore::ZSettings* settings)
{
    // Table and store are restored by separate hooks, so the base chooses their order.
    if (_marks_table)
        _marks_table->restoreSettings(settings);
}

template <typename Traits> void TSweepChartView<Traits>::restoreMarks(ZCore::ZSettings* settings)
{
    if (_marks_store)
        _marks_store->restoreSettings(settings);
}

template <typename Traits> bool TSweepChartView<Traits>::createMarkAt(double value)
{
    // Without a store no mark is made, and false tells the caller so.
    if (!_marks_store)
        return false;
    _marks_store->createMark(value, true);
    return true;
}

} // namespace ZChart::Abstract
