#pragma once

#include "core/common/ObjectPool.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QGridLayout>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Controller::Abstract {

// The charts pages' list of stored traces as drawn on one view: a pooled row per trace the view shows, in
// the store's order, following the view's trace signals. A row keeps the store's index of its trace; a
// removal lowers only the indexes above it, so no row points at another trace. The rows are built on the
// first build and kept until the list goes; those in the layout become the window's children meanwhile.
template <typename Entry, typename View, typename TracesStore> class TChartTraceRows {
public:
    using EntriesPool = ZCore::ObjectPool<Entry>;
    using TraceData = std::remove_pointer_t<decltype(std::declval<TracesStore&>().getTrace(0))>;
    using SeriesStore = std::remove_pointer_t<decltype(std::declval<Entry&>().traceSeriesStore())>;
    // Whether the view shows the trace's points; the trace's series store on the view.
    using ShowsTrace = std::function<bool(const View&, const TraceData&)>;
    using SeriesOf = std::function<SeriesStore*(View&, int)>;

    static constexpr int POOL_SIZE = 6;

    TChartTraceRows(ShowsTrace shows_trace, SeriesOf series_of)
        : _shows_trace(std::move(shows_trace)), _series_of(std::move(series_of))
    {
    }
    TChartTraceRows(const TChartTraceRows&) = delete;
    TChartTraceRows& operator=(const TChartTraceRows&) = delete;
    ~TChartTraceRows() { deleteEntries(); }

    // Null until the first build.
    const EntriesPool* pool() const { return _pool.get(); }
    View* view() const { return _view; }

    // Six rows into the list, their factory methods run; a second call keeps the first rows.
    void build(QGridLayout* list)
    {
        if (_pool)
            return;
        _list = list;
        _pool = std::make_unique<EntriesPool>(POOL_SIZE);
        for (int number = 0; number < POOL_SIZE; ++number) {
            auto* entry = new Entry(number);
            _entries << entry;
            _pool->add(entry);
        }
        for (Entry* entry : _pool->freeItems())
            entry->initFactoryMethods();
    }

    // Null while the traces service is unloaded.
    void setStore(TracesStore* store) { _store = store; }

    // Follows the view's traces while the context lives; a null view follows none. The rows stay until
    // the next rebuild.
    void bindView(View* view, QObject* context)
    {
        unbindView();
        _view = view;
        if (!view || !context)
            return;
        _view_connections << QObject::connect(view, &View::signalLoadedTrace, context,
                                              [this](int index) { add(index); });
        _view_connections << QObject::connect(view, &View::signalRemovingTrace, context,
                                              [this](int index) { remove(index); });
        _view_connections << QObject::connect(view, &View::signalClearingTraces, context,
                                              [this] { clear(); });
    }

    void unbindView() { _view_connections.disconnectAll(); }

    // A row for the store's trace at the index, when the view shows it.
    void add(int trace_index)
    {
        View* view = _view;
        if (!view || !_store || !_pool || !_list)
            return;
        auto* trace = _store->getTrace(trace_index);
        if (!trace || !_shows_trace(*view, *trace))
            return;
        Entry* entry = _pool->acquire();
        if (!entry)
            return;
        _list->addWidget(entry);
        entry->setIndex(trace_index);
        entry->setChartView(view);
        entry->setTraceData(trace);
        entry->setTraceSeriesStore(_series_of(*view, trace_index));
        entry->show();
    }

    void remove(int trace_index)
    {
        if (!_pool || trace_index < 0)
            return;
        Entry* removed = nullptr;
        for (Entry* entry : _pool->usedItems())
            if (entry->index() == trace_index) {
                removed = entry;
                break;
            }
        if (removed) {
            if (_list)
                _list->removeWidget(removed);
            _pool->release(removed);
        }
        // The store closes the gap behind the removed trace; traces without a row keep theirs aligned.
        for (Entry* entry : _pool->usedItems())
            if (entry->index() > trace_index)
                entry->setIndex(entry->index() - 1);
    }

    // Every row back in the pool; the widgets stay.
    void clear()
    {
        if (_list)
            while (QLayoutItem* item = _list->takeAt(0))
                delete item;
        if (_pool)
            _pool->releaseAll();
    }

    // The rows of the view's traces, in the store's order.
    void rebuild()
    {
        clear();
        const int count = _store ? _store->getTracesCount() : 0;
        for (int i = 0; i < count; ++i)
            add(i);
    }

private:
    void deleteEntries()
    {
        unbindView();
        clear();
        _pool.reset();
        for (const QPointer<Entry>& entry : qAsConst(_entries))
            delete entry.data();
        _entries.clear();
    }

    ShowsTrace _shows_trace;
    SeriesOf _series_of;
    std::unique_ptr<EntriesPool> _pool;
    // Every row of the pool; guarded, since those in the list become the window's children.
    QList<QPointer<Entry>> _entries;
    QPointer<QGridLayout> _list;
    QPointer<View> _view;
    TracesStore* _store = nullptr;
    ZConnectionList _view_connections;
};

} // namespace Controller::Abstract
