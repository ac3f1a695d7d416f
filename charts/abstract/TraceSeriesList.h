#pragma once

#include <QColor>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace QtCharts {
class QLineSeries;
}

namespace ZCore {
class ZSettings;
}

namespace ZData::Abstract {
class ATracesStore;
}

namespace ZChart::Abstract {

class ATraceDataCache;
class ATraceSeriesStore;
class ITraceSeriesHost;

// The series of the stored traces a chart view draws, one entry per entry of the traces store and in its
// order: the trace's cache and its series store. An entry's cache and store come and go together, so an
// index always names the cache of the same entry's store.
class TraceSeriesList {
public:
    TraceSeriesList() = default;
    TraceSeriesList(const TraceSeriesList&) = delete;
    TraceSeriesList& operator=(const TraceSeriesList&) = delete;
    ~TraceSeriesList();

    int size() const { return int(_entries.size()); }
    bool isEmpty() const { return _entries.empty(); }
    // Null outside the list.
    ATraceSeriesStore* store(int index) const;
    ATraceDataCache* cache(int index) const;
    // -1 when the store is not listed.
    int indexOf(const ATraceSeriesStore* store) const;

    // The store is made on the cache, which therefore outlives it.
    void append(std::unique_ptr<ATraceDataCache> cache, std::unique_ptr<ATraceSeriesStore> store);
    // Deletes the store (its series leaves the chart), then its cache; false outside the list.
    bool removeAt(int index);
    void clear();

    // Colours 1, 2, ... of the palette go to the stores whose shown series holds points, in list order;
    // then the live series is added to the host's chart again, last, so that it is drawn above the traces,
    // with colour 0.
    void recolour(const std::function<QColor(int)>& palette, ITraceSeriesHost& host,
                  QtCharts::QLineSeries* live_series) const;
    // Every store converts its trace again.
    void reload() const;
    // Shows or hides the shown series of every store; each announces it.
    void setVisible(bool visible) const;

    // Rewrites the array "Traces" with one item per store whose trace (the same index in the traces
    // store) has a file, in order; nothing is written without such a trace.
    void save(ZCore::ZSettings* settings, const ZData::Abstract::ATracesStore* traces_store) const;
    // Hands the items of "Traces" to the stores in order, skipping the item indexes of files that failed
    // to load again (they have no store); items beyond the stores are left unread.
    void restore(ZCore::ZSettings* settings, const QVector<quint16>& ignored) const;

    // The series index new marks follow once stored trace removed_index (0 based) left: the same trace,
    // or the live series (0) when it was that trace.
    static quint16 seriesAfterRemoval(quint16 series_idx, int removed_index);

private:
    // Members go in reverse order: the store before the cache it reads.
    struct Entry {
        std::unique_ptr<ATraceDataCache> cache;
        std::unique_ptr<ATraceSeriesStore> store;
    };

    std::vector<Entry> _entries;
};

} // namespace ZChart::Abstract
