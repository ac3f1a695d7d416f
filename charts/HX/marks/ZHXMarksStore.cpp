/*
 * Specializes the generic marks store for one two-port chart view. It instantiates the store
 * template in this file and supplies the hooks the template calls: creating marks on the view, the
 * traces store, the series index for new marks and the trace-removal connection. The data scan and
 * traces services are fetched once, at construction.
 */
#include "charts/HX/marks/ZHXMarksStore.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/marks/TMarksStoreImpl.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"

// Pairs with the extern template in the header, so the store template is compiled only here.
template class ZChart::Marks::TMarksStore<ZChart::HX::ZHXMarksStore, ZChart::HX::ZHXMark>;

namespace ZChart::HX {

ZHXMarksStore::ZHXMarksStore(ZHXChartView* chart_view) : ZHXMarksStoreBase(chart_view), _hx_view(chart_view)
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_tr = PresetServices::traces();
    Z_ASSERT((_hx_tr) != nullptr);
}

ZHXMarksStore::~ZHXMarksStore() = default;

QString ZHXMarksStore::tag() const
{
    return QStringLiteral("ZHXMarksStore");
}

ZHXMark* ZHXMarksStore::makeMark()
{
    // The mark is built on this store's view; the store itself is not passed in.
    return new ZHXMark(_hx_view);
}

ZData::Abstract::ATracesStore* ZHXMarksStore::tracesStore() const
{
    return _hx_tr ? _hx_tr->getTracesStore() : nullptr;
}

quint16 ZHXMarksStore::newMarkSeriesIndex() const
{
    // New marks take the view's marks series index, or 0 (the live scan) when there is no view.
    return _hx_view ? _hx_view->getMarksSeriesIndex() : 0;
}

QMetaObject::Connection ZHXMarksStore::connectViewRemovingTrace()
{
    if (!_hx_view)
        return {};
    // The lambda passes the removed trace's index to the store. With no view, an empty connection
    // is returned.
    return connect(_hx_view, &ZHXChartView::signalRemovingTrace, this,
                   [this](int index) { slotRemovingChartTrace(index); });
}

} // namespace ZChart::HX
