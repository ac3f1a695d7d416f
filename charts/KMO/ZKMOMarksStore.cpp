/*
 * Specialises the generic marks store for the spectrum view. It creates marks bound to the view,
 * takes a new mark's series index from the view, and wires trace and holder removal to the base's
 * removal slots. The explicit instantiation emits the template's code here, matching the extern
 * declaration in the header. The data scan and traces services are fetched once in the constructor
 * and asserted present. The base reaches the private hooks through friendship.
 */
#include "charts/KMO/ZKMOMarksStore.h"

#include "charts/KMO/KMOPresetServices.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "charts/abstract/marks/TMarksStoreImpl.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include <array>

template class ZChart::Marks::TMarksStore<ZChart::KMO::ZKMOMarksStore, ZChart::KMO::ZKMOMark>;

namespace ZChart::KMO {

ZKMOMarksStore::ZKMOMarksStore(ZKMOChartView* chart_view)
    : ZKMOMarksStoreBase(chart_view), _kmo_view(chart_view)
{
    _kmo_ds = PresetServices::dataScan();
    Z_ASSERT((_kmo_ds) != nullptr);
    _kmo_tr = PresetServices::traces();
    Z_ASSERT((_kmo_tr) != nullptr);
}

ZKMOMarksStore::~ZKMOMarksStore() = default;

QColor ZKMOMarksStore::paletteColor(int index)
{
    // One entry per possible mark; the array size is tied to MAX_MARKS.
    static const std::array<QColor, size_t(MAX_MARKS)> palette{{{0, 153, 255},
                                                                {0, 200, 70},
                                                                {255, 165, 0},
                                                                {170, 70, 255},
                                                                {255, 120, 220},
                                                                {80, 220, 220},
                                                                {255, 255, 0},
                                                                {255, 174, 133},
                                                                {40, 160, 120},
                                                                {154, 102, 87}}};
    // An index from 0 to MAX_MARKS - 1 picks its entry. Any other index, such as -1 or MAX_MARKS,
    // returns a default-constructed QColor, which is invalid.
    return index >= 0 && index < MAX_MARKS ? palette[size_t(index)] : QColor();
}

QString ZKMOMarksStore::tag() const
{
    return QStringLiteral("ZKMOMarksStore");
}

ZKMOMark* ZKMOMarksStore::makeMark()
{
    // Each new mark is bound to this store's view, not to a view chosen by the caller.
    return new ZKMOMark(_kmo_view);
}

ZData::Abstract::ATracesStore* ZKMOMarksStore::tracesStore() const
{
    // Null only if the traces service is missing, which the constructor already asserts against.
    return _kmo_tr ? _kmo_tr->getTracesStore() : nullptr;
}

quint16 ZKMOMarksStore::newMarkSeriesIndex() const
{
    // New marks land on the series the view currently marks. Without a view they land on series 0,
    // the live scan.
    return _kmo_view ? _kmo_view->getMarkSeriesIdx() : 0;
}

QMetaObject::Connection ZKMOMarksStore::connectViewRemovingTrace()
{
    // Without a view there is nothing to listen to, so an empty connection is returned.
    if (!_kmo_view)
        return {};
    return connect(_kmo_view, &ZKMOChartView::signalRemovingTrace, this,
                   [this](int index) { slotRemovingChartTrace(index); });
}

void ZKMOMarksStore::connectModeTraces(ZData::Abstract::ATracesStore* traces_store)
{
    using ZData::KMO::TrM::KMOTracesStore;
    // Only a KMO traces store has the holder signal; any other store gets no extra connection. A
    // removed holder is routed to the same slot as a removed trace.
    if (auto* kmo_store = qobject_cast<KMOTracesStore*>(traces_store))
        connect(kmo_store, &KMOTracesStore::signalRemovedTraceHolder, this,
                [this](int index) { slotRemovedTrace(index); });
}

} // namespace ZChart::KMO
