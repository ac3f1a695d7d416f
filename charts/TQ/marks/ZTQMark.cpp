/*
 * Builds a reflectometer mark on a chained-mark base and picks its strategies: a DTF or frequency
 * move and text process by chart type, and a live scan or stored trace source by series index. The
 * view constructor delegates to the host constructor, then records the view and follows its
 * chart-type changes. A mark made straight on a host keeps a null view. The typed getters downcast
 * the base's strategies to the reflectometer classes.
 */
#include "charts/TQ/marks/ZTQMark.h"

#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/STQMarkMoveDTF.h"
#include "charts/TQ/marks/STQMarkMoveFreq.h"
#include "charts/TQ/marks/STQMarkProcessDTF.h"
#include "charts/TQ/marks/STQMarkProcessFreq.h"
#include "charts/TQ/marks/STQMarkSourceScan.h"
#include "charts/TQ/marks/STQMarkSourceTrace.h"
#include "charts/TQ/marks/TQMarkHost.h"
#include "charts/TQ/marks/TQMarkNotifications.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "core/common/Utility.h"

namespace ZChart::TQ {

namespace {
// Factory handed to the base so that every mark's state is a ZTQMarkState, which getState relies
// on for its static_cast.
std::unique_ptr<Marks::MarkState> makeState(Marks::AMark* mark)
{
    return std::make_unique<ZTQMarkState>(mark);
}
} // namespace

ZTQMark::ZTQMark(ZTQChartView* chart_view) : ZTQMark(std::make_unique<TQMarkHost>(chart_view))
{
    // _chart_view is set only after delegation, so it is still null while the host constructor and
    // finishConstruction run.
    _chart_view = chart_view;
    if (_chart_view)
        connect(_chart_view, &ZTQChartView::signalChangedChartType, this, &ZTQMark::slotChangedChartType);
}

ZTQMark::ZTQMark(std::unique_ptr<Marks::IMarkHost> host) : TChainedMark(std::move(host), &makeState)
{
    finishConstruction();
}

ZTQMark::~ZTQMark() = default;

QString ZTQMark::tag() const
{
    return markTag(QStringLiteral("ZTQMark"));
}

void ZTQMark::saveSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::TQ::ZTQMark::saveSettings", QtInfoMsg);
    AMark::saveSettings(settings);
}

void ZTQMark::restoreSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::TQ::ZTQMark::restoreSettings", QtInfoMsg);
    AMark::restoreSettings(settings);
}

ZTQMarkState* ZTQMark::getState() const
{
    return static_cast<ZTQMarkState*>(markState());
}

ATQMarkMove* ZTQMark::getMove() const
{
    return static_cast<ATQMarkMove*>(markMove());
}

ATQMarkProcess* ZTQMark::getProcess() const
{
    return static_cast<ATQMarkProcess*>(markProcess());
}

ATQMarkSource* ZTQMark::getSource() const
{
    return static_cast<ATQMarkSource*>(markSource());
}

std::unique_ptr<Marks::AMarkMove> ZTQMark::makeMove(bool dtf)
{
    if (dtf)
        return std::make_unique<STQMarkMoveDTF>(this);
    return std::make_unique<STQMarkMoveFreq>(this);
}

std::unique_ptr<Marks::AMarkProcess> ZTQMark::makeProcess(bool dtf)
{
    if (dtf)
        return std::make_unique<STQMarkProcessDTF>(this);
    return std::make_unique<STQMarkProcessFreq>(this);
}

std::unique_ptr<Marks::AMarkSource> ZTQMark::makeSource(quint16 series_idx)
{
    // Series 0 is the live sweep; any other index reads a stored trace.
    if (series_idx == 0)
        return std::make_unique<STQMarkSourceScan>(this);
    return std::make_unique<STQMarkSourceTrace>(this);
}

} // namespace ZChart::TQ
