/*
 * Declares the marks store of a two-port chart view as a TMarksStore specialized on itself and
 * ZHXMark. The template reaches the private hooks through its friendship. The extern template
 * stops other files from instantiating it. The signals announce changes to the set of marks, the
 * selection, visibility, fullness and the reference mark.
 */
#pragma once

#include "charts/HX/marks/ZHXMark.h"
#include "charts/abstract/marks/TMarksStore.h"

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace ZChart::HX {

class ZHXChartView;
class ZHXMarksStore;

} // namespace ZChart::HX

// Matched by the explicit instantiation in ZHXMarksStore.cpp; every file that includes this header
// uses that single instantiation.
extern template class ZChart::Marks::TMarksStore<ZChart::HX::ZHXMarksStore, ZChart::HX::ZHXMark>;

namespace ZChart::HX {

using ZHXMarksStoreBase = Marks::TMarksStore<ZHXMarksStore, ZHXMark>;

// The marks of one two-port chart view.
class ZHXMarksStore : public ZHXMarksStoreBase {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr const char* SCOPE = "ZChart::HX::ZHXMarksStore";

    explicit ZHXMarksStore(ZHXChartView* chart_view);
    ~ZHXMarksStore() override;

    QString tag() const override;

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

private:
    // The base template calls the private hooks below, so it needs friend access.
    friend ZHXMarksStoreBase;
    ZHXMark* makeMark();
    ZData::Abstract::ATracesStore* tracesStore() const;
    quint16 newMarkSeriesIndex() const;
    QMetaObject::Connection connectViewRemovingTrace();

    // The view this store was built for; new marks, their series index and the trace-removal
    // connection all use it.
    ZHXChartView* _hx_view;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_tr = nullptr;
};

} // namespace ZChart::HX
