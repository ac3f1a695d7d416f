/*
 * Holds a chart view's per-trace pairs of data cache and series store in one vector and runs the
 * list-wide work over them: recolouring with the live series put back on top, reloading,
 * visibility, and writing or reading each store's settings as items of the settings array named
 * after the Traces group. Position i pairs with trace i of the traces store, which save relies on.
 * Removal and clear take the entry out of the vector first, then delete its store and, with the
 * taken entry, its cache, so a store is never left reading a deleted cache.
 */
#include "charts/abstract/TraceSeriesList.h"

#include "charts/abstract/ATraceSeriesStore.h"
#include "charts/abstract/TTraceDataCache.h"
#include "core/common/EnumPrinter.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATraceData.h"
#include "core/services/abstract/trm/ATracesStore.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

namespace ZChart::Abstract {

namespace {

// save and restore both call this, so they address the same array.
QString tracesKey()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

} // namespace

TraceSeriesList::~TraceSeriesList()
{
    clear();
}

ATraceSeriesStore* TraceSeriesList::store(int index) const
{
    return index >= 0 && index < size() ? _entries[size_t(index)].store.get() : nullptr;
}

ATraceDataCache* TraceSeriesList::cache(int index) const
{
    return index >= 0 && index < size() ? _entries[size_t(index)].cache.get() : nullptr;
}

int TraceSeriesList::indexOf(const ATraceSeriesStore* store) const
{
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].store.get() == store)
            return int(i);
    return -1;
}

void TraceSeriesList::append(std::unique_ptr<ATraceDataCache> cache, std::unique_ptr<ATraceSeriesStore> store)
{
    _entries.push_back({std::move(cache), std::move(store)});
}

bool TraceSeriesList::removeAt(int index)
{
    if (index < 0 || index >= size())
        return false;
    // The entry leaves the vector before anything is deleted; its store is reset explicitly, and
    // its cache goes when taken leaves scope.
    Entry taken = std::move(_entries[size_t(index)]);
    _entries.erase(_entries.begin() + index);
    taken.store.reset();
    return true;
}

void TraceSeriesList::clear()
{
    while (!_entries.empty()) {
        // Entries are torn down from the back, one at a time, each store before its own cache.
        Entry taken = std::move(_entries.back());
        _entries.pop_back();
        taken.store.reset();
    }
}

void TraceSeriesList::recolour(const std::function<QColor(int)>& palette, ITraceSeriesHost& host,
                               QtCharts::QLineSeries* live_series) const
{
    // Colour 0 is reserved for the live series. With stores A (points), B (empty), C (points), A
    // gets palette(1), C gets palette(2) and B keeps its colour.
    int colour = 1;
    for (const Entry& entry : _entries)
        if (entry.store->shownSeries()->count() > 0)
            entry.store->setShownSeriesColor(palette(colour++));
    QtCharts::QChart* chart = host.traceChart();
    if (!chart || !live_series)
        return;
    // The series is removed only when this chart already holds it; adding it again puts it last,
    // so it draws above the traces.
    if (live_series->chart() == chart)
        chart->removeSeries(live_series);
    chart->addSeries(live_series);
    // Removal from the chart detached its axes, so each axis the host has is attached again.
    for (QtCharts::QAbstractAxis* axis : {host.traceAxisX(), host.traceAxisY()})
        if (axis)
            live_series->attachAxis(axis);
    live_series->setColor(palette(0));
}

void TraceSeriesList::reload() const
{
    for (const Entry& entry : _entries)
        entry.store->reloadSeries();
}

void TraceSeriesList::setVisible(bool visible) const
{
    for (const Entry& entry : _entries)
        entry.store->setShownSeriesVisible(visible);
}

void TraceSeriesList::save(ZCore::ZSettings* settings,
                           const ZData::Abstract::ATracesStore* traces_store) const
{
    settings->remove(tracesKey());
    // The old array is removed even when nothing follows, so the profile never keeps items for
    // traces that are gone.
    if (_entries.empty() || !traces_store || traces_store->getSavedTracesCount() == 0)
        return;
    settings->beginWriteArray(tracesKey());
    int item = 0;
    // Item numbers count only written traces: with traces 0 and 2 saved to file and 1 memory-only,
    // the stores of 0 and 2 write items 0 and 1.
    for (size_t i = 0; i < _entries.size(); ++i) {
        const ZData::Abstract::ATraceData* trace = traces_store->getTraceData(int(i));
        // Memory-only traces do not come back with the profile.
        if (!trace || !trace->isSavedToFile())
            continue;
        settings->setArrayIndex(item++);
        _entries[i].store->saveSettings(settings);
    }
    settings->endArray();
}

void TraceSeriesList::restore(ZCore::ZSettings* settings, const QVector<quint16>& ignored) const
{
    const int count = settings->beginReadArray(tracesKey());
    size_t next_store = 0;
    // Ignored items do not consume a store: with 3 items and ignored {1}, item 0 goes to store 0
    // and item 2 to store 1.
    for (int i = 0; i < count && next_store < _entries.size(); ++i) {
        if (ignored.contains(quint16(i)))
            continue;
        settings->setArrayIndex(i);
        _entries[next_store++].store->restoreSettings(settings);
    }
    settings->endArray();
}

quint16 TraceSeriesList::seriesAfterRemoval(quint16 series_idx, int removed_index)
{
    // Series 0 is the live series, so stored trace k is series k + 1. With removed_index 1 (series
    // 2): series 3 becomes 2, series 2 becomes 0, series 1 stays 1.
    const int removed_series = removed_index + 1;
    if (series_idx > removed_series)
        return quint16(series_idx - 1);
    return series_idx == removed_series ? 0 : series_idx;
}

} // namespace ZChart::Abstract
