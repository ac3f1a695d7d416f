/*
 * Supplies the reflectometer hooks of the shared marks store template and instantiates that
 * template here. The hooks create new marks on the view, find the traces store, give the series
 * index of new marks and connect to the view's trace removal. Without a view, the series index
 * falls back to 0 and the connection is empty.
 */
#include "charts/TQ/marks/ZTQMarksStore.h"

#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "charts/abstract/marks/TMarksStoreImpl.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTracesStore.h"

// Explicit instantiation matching the header's extern declaration, so the template body is
// compiled in this unit only.
template class ZChart::Marks::TMarksStore<ZChart::TQ::ZTQMarksStore, ZChart::TQ::ZTQMark>;

namespace ZChart::TQ {

ZTQMarksStore::ZTQMarksStore(ZTQChartView* chart_view) : ZTQMarksStoreBase(chart_view), _tq_view(chart_view)
{
}

ZTQMarksStore::~ZTQMarksStore() = default;

QString ZTQMarksStore::tag() const
{
    return QStringLiteral("ZTQMarksStore");
}

ZTQMark* ZTQMarksStore::makeMark()
{
    return new ZTQMark(_tq_view);
}

ZData::Abstract::ATracesStore* ZTQMarksStore::tracesStore() const
{
    // Without the traces service (a view made on its own) no stored trace can go away.
    ZData::TQ::STQTraces* traces = PresetServices::traces();
    return traces ? traces->getTracesStore() : nullptr;
}

quint16 ZTQMarksStore::newMarkSeriesIndex() const
{
    return _tq_view ? _tq_view->getMarksSeriesIndex() : 0;
}

QMetaObject::Connection ZTQMarksStore::connectViewRemovingTrace()
{
    if (!_tq_view)
        return {};
    return connect(_tq_view, &ZTQChartView::signalRemovingTrace, this,
                   [this](int index) { slotRemovingChartTrace(index); });
}

} // namespace ZChart::TQ
