#pragma once

#include "charts/KMO/ZKMOMark.h"
#include "charts/abstract/marks/TMarksStore.h"

namespace ZData::KMO {
class SKMODataScan;
class SKMOTraces;
} // namespace ZData::KMO

namespace ZChart::KMO {
class ZKMOChartView;
class ZKMOMarksStore;
} // namespace ZChart::KMO

extern template class ZChart::Marks::TMarksStore<ZChart::KMO::ZKMOMarksStore, ZChart::KMO::ZKMOMark>;

namespace ZChart::KMO {

using ZKMOMarksStoreBase = Marks::TMarksStore<ZKMOMarksStore, ZKMOMark>;

// The marks of one spectrum chart view. Marks on the trace holder's series go with the holder as marks on
// a stored trace go with their trace.
class ZKMOMarksStore : public ZKMOMarksStoreBase {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr const char* SCOPE = "ZChart::KMO::ZKMOMarksStore";

    // The view is not owned.
    explicit ZKMOMarksStore(ZKMOChartView* chart_view);
    ~ZKMOMarksStore() override;

    QString tag() const override;

    // The spectrum palette of the marks' default outline colours; invalid outside 0 .. 9.
    static QColor paletteColor(int index);

signals:
    void signalCreated(int new_mark_index);
    void signalRemoving(int removing_mark_index);
    void signalSelectedMark(ZChart::KMO::ZKMOMark* new_selected_mark);
    void signalCleared();
    void signalVisibilityChanged(bool is_visible);
    void signalBecameFull();
    void signalBecameEmpty();
    void signalNewRefMark(ZChart::KMO::ZKMOMark* new_ref_mark);
    void signalRemovedRefMark();

private:
    friend ZKMOMarksStoreBase;
    ZKMOMark* makeMark();
    ZData::Abstract::ATracesStore* tracesStore() const;
    quint16 newMarkSeriesIndex() const;
    QMetaObject::Connection connectViewRemovingTrace();
    // The holder leaves the traces store with its own signal.
    void connectModeTraces(ZData::Abstract::ATracesStore* traces_store);

    ZKMOChartView* _kmo_view;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    ZData::KMO::SKMOTraces* _kmo_tr = nullptr;
};

} // namespace ZChart::KMO
