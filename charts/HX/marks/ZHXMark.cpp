/*
 * Builds a two-port mark on the generic chained mark. The base gets a host wrapping the chart view
 * and a state factory. This class supplies the strategies the base asks for: move and text
 * strategies for DTF or frequency charts, and a data source for the live scan (series 0) or a
 * stored trace. Scan channel and chart type changes of the view both reach the same slot. The
 * typed getters downcast the objects the base holds.
 */
#include "charts/HX/marks/ZHXMark.h"

#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/HXMarkHost.h"
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/HX/marks/SHXMarkMoveDTF.h"
#include "charts/HX/marks/SHXMarkMoveFreq.h"
#include "charts/HX/marks/SHXMarkProcessDTF.h"
#include "charts/HX/marks/SHXMarkProcessFreq.h"
#include "charts/HX/marks/SHXMarkSourceScan.h"
#include "charts/HX/marks/SHXMarkSourceTrace.h"
#include "charts/HX/marks/ZHXMarkState.h"

namespace ZChart::HX {

namespace {
// Every state the base creates is a ZHXMarkState, which is what getState's static_cast relies on.
std::unique_ptr<Marks::MarkState> makeState(Marks::AMark* mark)
{
    return std::make_unique<ZHXMarkState>(mark);
}
} // namespace

ZHXMark::ZHXMark(ZHXChartView* chart_view)
    : TChainedMark(std::make_unique<HXMarkHost>(chart_view), &makeState), _chart_view(chart_view)
{
    // Runs in this constructor body, after the base is built, so any virtual calls it makes reach
    // ZHXMark's overrides.
    finishConstruction();
    if (_chart_view) {
        connect(_chart_view, &ZHXChartView::signalChangedScanChannel, this, &ZHXMark::slotChangedScanChannel);
        // Both signals go to slotChangedScanChannel, which forwards to slotChangedChartType.
        connect(_chart_view, &ZHXChartView::signalChangedChartType, this, &ZHXMark::slotChangedScanChannel);
    }
}

ZHXMark::~ZHXMark() = default;

QString ZHXMark::tag() const
{
    return markTag(QStringLiteral("ZHXMark"));
}

ZHXMarkState* ZHXMark::getState() const
{
    return static_cast<ZHXMarkState*>(markState());
}

AHXMarkMove* ZHXMark::getMove() const
{
    return static_cast<AHXMarkMove*>(markMove());
}

AHXMarkProcess* ZHXMark::getProcess() const
{
    return static_cast<AHXMarkProcess*>(markProcess());
}

AHXMarkSource* ZHXMark::getSource() const
{
    return static_cast<AHXMarkSource*>(markSource());
}

// dtf picks the DTF strategy; otherwise the frequency strategy.
std::unique_ptr<Marks::AMarkMove> ZHXMark::makeMove(bool dtf)
{
    if (dtf)
        return std::make_unique<MarkMove::SHXMarkMoveDTF>(this);
    return std::make_unique<MarkMove::SHXMarkMoveFreq>(this);
}

std::unique_ptr<Marks::AMarkProcess> ZHXMark::makeProcess(bool dtf)
{
    if (dtf)
        return std::make_unique<MarkProcess::SHXMarkProcessDTF>(this);
    return std::make_unique<MarkProcess::SHXMarkProcessFreq>(this);
}

// Series 0 is the live scan; any other index is a stored trace.
std::unique_ptr<Marks::AMarkSource> ZHXMark::makeSource(quint16 series_idx)
{
    if (series_idx == 0)
        return std::make_unique<MarkSource::SHXMarkSourceScan>(this);
    return std::make_unique<MarkSource::SHXMarkSourceTrace>(this);
}

} // namespace ZChart::HX
