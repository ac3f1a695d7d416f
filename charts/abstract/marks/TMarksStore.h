#pragma once

#include "charts/abstract/AChartView.h"
#include "charts/abstract/marks/MarksStoreDefaults.h"
#include "charts/abstract/marks/TMarkChainList.h"
#include "core/common/IComponentSettings.h"
#include "core/common/ZAssert.h"
#include "core/managers/ANotificationListener.h"
#include "core/services/abstract/ASwitchable.h"

namespace ZData::Abstract {
class ATracesStore;
}

#include <QByteArray>
#include <QGraphicsObject>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZChart::Marks {

// The marks of one vector chart view: at most 10, numbered 0..count - 1 without gaps, coloured from a
// fixed palette, one of them selected (it holds the keyboard), at most one reference mark. Every active
// store of a mode keeps the same set of chained mark numbers, agreed on through the notification hub.
//
// Derived is the mode's store: it declares the signals (signalCreated, signalRemoving, signalSelectedMark,
// signalCleared, signalVisibilityChanged, signalBecameFull, signalBecameEmpty, signalNewRefMark,
// signalRemovedRefMark), tag(), SCOPE (its qualified name for log steps), makeMark(), tracesStore(),
// newMarkSeriesIndex() (the series new marks go on) and connectViewRemovingTrace() (the view's notice
// before a trace series goes, to slotRemovingChartTrace). It may hide connectModeTraces to follow more
// signals of its traces store.
template <class Derived, class MarkT>
class TMarksStore : public QObject,
                    public ZCore::IComponentSettings,
                    public ZCore::Abstract::ASwitchable,
                    public ZCore::ANotificationListener {
public:
    static constexpr int MAX_MARKS = Marks::MAX_MARKS;
    using StateT = std::remove_pointer_t<decltype(std::declval<MarkT&>().getState())>;
    using SyncChainedListRequest = TMarkSyncChainedListRequest<Derived>;
    using SetChainedMode = TMarkSetChainedMode<Derived>;
    // Whether a chained-mode record reaches the mark at the record's index rather than the mark of that
    // number; a mode hides it to link its marks by index.
    static constexpr bool CHAINED_BY_INDEX = false;

    ~TMarksStore() override;

    // Default outline colour of mark number index; a mode with its own palette hides it.
    static QColor paletteColor(int index) { return markPaletteColor(index); }

    // No range check: callers pass a valid index.
    MarkT* getMark(int index) const { return _marks[size_t(index)]; }
    int count() const { return int(_marks.size()); }
    MarkT* getSelectedMark() const { return _selected; }
    const QSet<quint16>& getChained() const { return _chained_numbers; }
    quint8 getFreqPrecision() const { return _freq_precision; }
    bool isVisible() const { return _is_visible; }
    bool isEmpty() const { return _marks.empty(); }
    bool isFull() const { return _marks.size() >= size_t(MAX_MARKS); }

    // Creates a mark at a value of the X axis (MHz, or DTF units) on the view's marks series.
    void createMark(double target_value, bool request_sync);
    // Removes and deletes one mark; with renumbering the rest close the gap.
    void removeMark(MarkT* mark, bool renumber);
    void selectMark(MarkT* mark);
    // Selects the object when it is one of the store's marks; false otherwise.
    bool selectMarkItem(QGraphicsObject* object);
    void clear();
    void setVisible(bool visible);
    void setModRef(MarkT* mark, bool on);
    void setModDelta(MarkT* mark, bool on);
    // Chains or unchains the mark's number in every chart view of the mode.
    void setChainedMode(MarkT* mark, bool on);
    // Rebuilds the marks from the current profile.
    void restoreMarks();

    // A mark's own key handler asks for its removal: run once the handler has returned.
    void slotRequestingRemove(MarkT* target_mark);
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotRemovedTrace(int removing_trace_data_index);

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    bool loadActive() override;
    bool unloadActive() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override;

protected:
    explicit TMarksStore(Abstract::AChartView* chart_view) : _chart_view(chart_view)
    {
        Z_ASSERT((_chart_view) != nullptr);
        _marks.reserve(size_t(MAX_MARKS));
    }

    void logWarning(const QString& text) const;
    // Further removal signals of the mode's traces store; connected once per store, like the common ones.
    void connectModeTraces(ZData::Abstract::ATracesStore* traces_store) { (void)traces_store; }

private:
    Derived* self() { return static_cast<Derived*>(this); }
    const Derived* self() const { return static_cast<const Derived*>(this); }
    void logStep(const char* step, QtMsgType type = QtInfoMsg) const;
    bool owns(const MarkT* mark) const
    {
        return std::find(_marks.begin(), _marks.end(), mark) != _marks.end();
    }
    void deleteAllMarks();
    void renumber();
    void renumberDeltas();
    // Removes, last to first and without renumbering, every mark the predicate picks; then renumbers.
    template <typename Pick> void removeMarksWhere(Pick pick);
    void postChainedMode(quint16 index, bool chained);

    Abstract::AChartView* _chart_view;
    bool _is_visible = true;
    quint8 _freq_precision = StoreKeys::DEFAULT_PRECISION;
    // The position of a mark equals its number.
    std::vector<MarkT*> _marks;
    QSet<quint16> _chained_numbers;
    MarkT* _selected = nullptr;
    QMetaObject::Connection _view_removing_connection;
    QPointer<ZData::Abstract::ATracesStore> _traces_store;
};

} // namespace ZChart::Marks
