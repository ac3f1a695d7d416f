#pragma once

#include "core/common/IComponentSettings.h"
#include "core/managers/ANotificationListener.h"
#include "core/services/abstract/ASwitchable.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <vector>

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;

// The marks of one two-port chart view: at most 10, numbered 0..count - 1 without gaps, coloured from a
// fixed palette, one of them selected (it holds the keyboard), at most one reference mark. Every active
// store keeps the same set of chained mark numbers, agreed on through the notification hub.
class ZHXMarksStore : public QObject,
                      public ZCore::IComponentSettings,
                      public ZCore::Abstract::ASwitchable,
                      public ZCore::ANotificationListener {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr int MAX_MARKS = 10;

    explicit ZHXMarksStore(ZHXChartView* chart_view);
    ~ZHXMarksStore() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    QString tag() const override;
    bool loadActive() override;
    bool unloadActive() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override;

    // Default outline colour of mark number n (0..9).
    static QColor paletteColor(int index);

    // Creates a mark at a value of the X axis (MHz, or DTF units).
    void createMark(double target_value, bool request_sync);
    // Removes and deletes one mark; with renumbering the rest close the gap.
    void removeMark(ZHXMark* mark, bool renumber);
    void selectMark(ZHXMark* mark);
    void clear();

    // No range check: callers pass a valid index.
    ZHXMark* getMark(int index) const { return _marks[size_t(index)]; }
    int count() const { return int(_marks.size()); }
    ZHXMark* getSelectedMark() const { return _selected; }
    const QSet<quint16>& getChained() const { return _chained; }
    quint8 getFreqPrecision() const { return _freq_precision; }

    bool isVisible() const { return _is_visible; }
    bool isEmpty() const { return _marks.empty(); }
    bool isFull() const { return _marks.size() >= size_t(MAX_MARKS); }

    void setVisible(bool visible);
    void setModRef(ZHXMark* mark, bool on);
    void setModDelta(ZHXMark* mark, bool on);
    // Chains or unchains the mark's number in every chart view.
    void setChainedMode(ZHXMark* mark, bool on);
    // Rebuilds the marks from the current profile.
    void restoreMarks();

signals:
    void signalCreated(int new_mark_index);
    void signalRemoving(int removing_mark_index);
    void signalSelectedMark(ZChart::HX::ZHXMark* new_selected_mark);
    void signalCleared();
    void signalVisibilityChanged(bool is_visible);
    void signalBecameFull();
    void signalBecameEmpty();
    void signalNewRefMark(ZChart::HX::ZHXMark* new_ref_mark);
    void signalRemovedRefMark();

public slots:
    // A mark's own key handler asks for its removal: run once the handler has returned.
    void slotRequestingRemove(ZChart::HX::ZHXMark* target_mark);
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotRemovedTrace(int removing_trace_data_index);

private:
    void logWarning(const QString& text) const;
    void deleteAllMarks();
    void renumberDeltas();
    // Removes, last to first and without renumbering, every mark the predicate picks; then renumbers.
    template <typename Pick> void removeMarksWhere(Pick pick);
    void postChainedMode(quint16 index, bool chained);

    ZHXChartView* _chart_view;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_tr = nullptr;
    bool _is_visible = true;
    quint8 _freq_precision = 2;
    // The position of a mark equals its number.
    std::vector<ZHXMark*> _marks;
    QSet<quint16> _chained;
    ZHXMark* _selected = nullptr;
    QMetaObject::Connection _view_removing_connection;
};

} // namespace ZChart::HX
