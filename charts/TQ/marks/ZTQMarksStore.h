#pragma once

#include "charts/TQ/marks/ZTQMark.h"
#include "charts/abstract/marks/TMarksStore.h"

namespace ZChart::TQ {
class ZTQChartView;
class ZTQMarksStore;
} // namespace ZChart::TQ

extern template class ZChart::Marks::TMarksStore<ZChart::TQ::ZTQMarksStore, ZChart::TQ::ZTQMark>;

namespace ZChart::TQ {

using ZTQMarksStoreBase = Marks::TMarksStore<ZTQMarksStore, ZTQMark>;

// The marks of one reflectometer chart view.
class ZTQMarksStore : public ZTQMarksStoreBase {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr const char* SCOPE = "ZChart::TQ::ZTQMarksStore";
    // Removing chained mark n also unchains the mark that moves into place n.
    static constexpr bool CHAINED_BY_INDEX = true;

    // The view is not owned.
    explicit ZTQMarksStore(ZTQChartView* chart_view);
    ~ZTQMarksStore() override;

    QString tag() const override;

    // Chains or unchains the mark's number in every reflectometer chart view.
    void setMarkChained(ZTQMark* mark, bool on) { setChainedMode(mark, on); }

signals:
    void signalCreated(int new_mark_index);
    void signalRemoving(int removing_mark_index);
    void signalSelectedMark(ZChart::TQ::ZTQMark* new_selected_mark);
    void signalCleared();
    void signalVisibilityChanged(bool is_visible);
    void signalBecameFull();
    void signalBecameEmpty();
    void signalNewRefMark(ZChart::TQ::ZTQMark* new_ref_mark);
    void signalRemovedRefMark();

private:
    friend ZTQMarksStoreBase;
    ZTQMark* makeMark();
    ZData::Abstract::ATracesStore* tracesStore() const;
    quint16 newMarkSeriesIndex() const;
    QMetaObject::Connection connectViewRemovingTrace();

    ZTQChartView* _tq_view;
};

} // namespace ZChart::TQ
