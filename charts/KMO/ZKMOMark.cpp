/*
 * Builds a spectrum chart mark on the chained-mark base. The constructor hands the base a host
 * that wraps the view and a factory for the mark's state. The make* overrides then supply the
 * move, process and source strategies. The source depends on the series index and, for a stored
 * series, on the view's current mark series name. The typed getters cast the base's generic
 * strategy pointers, so they are valid only while the make* methods keep creating these KMO types.
 */
#include "charts/KMO/ZKMOMark.h"

#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/marks/KMOMarkHost.h"
#include "charts/KMO/marks/SKMOMarkMoveFreq.h"
#include "charts/KMO/marks/SKMOMarkProcessFreq.h"
#include "charts/KMO/marks/SKMOMarkSourceScan.h"
#include "charts/KMO/marks/SKMOMarkSourceTrace.h"
#include "charts/KMO/marks/SKMOMarkSourceTraceHolder.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "charts/abstract/marks/AMarkMove.h"
#include "core/common/Utility.h"

namespace ZChart::KMO {

namespace {

// The series name under which the view shows the trace holder's curve.
const QString HOLDER_SERIES_NAME = QStringLiteral("Holder");

// Passed to the base as a factory, so each mark gets a ZKMOMarkState bound to that mark.
std::unique_ptr<Marks::MarkState> makeState(Marks::AMark* mark)
{
    return std::make_unique<ZKMOMarkState>(mark);
}

} // namespace

ZKMOMark::ZKMOMark(ZKMOChartView* chart_view)
    : TChainedMark(std::make_unique<KMOMarkHost>(chart_view), &makeState), _chart_view(chart_view)
{
    // The chart type slot is connected only when a view exists; a mark built without a view never
    // hears of chart type changes.
    finishConstruction();
    if (_chart_view)
        connect(_chart_view, &ZKMOChartView::signalChangedChartType, this, &ZKMOMark::slotChangedChartType);
}

ZKMOMark::~ZKMOMark() = default;

QString ZKMOMark::tag() const
{
    return markTag(QStringLiteral("ZKMOMark"));
}

void ZKMOMark::saveSettings(ZCore::ZSettings* settings)
{
    // Logs the step under the mark's own tag, then leaves the actual saving to AMark.
    ZCore::Utility::logStep(tag(), "ZChart::KMO::ZKMOMark::saveSettings", QtInfoMsg);
    AMark::saveSettings(settings);
}

void ZKMOMark::restoreSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::KMO::ZKMOMark::restoreSettings", QtInfoMsg);
    AMark::restoreSettings(settings);
}

ZKMOMarkState* ZKMOMark::getState() const
{
    // The static_cast is valid because makeState above is the state factory this class gives its
    // base, and it only builds ZKMOMarkState.
    return static_cast<ZKMOMarkState*>(markState());
}

AKMOMarkMove* ZKMOMark::getMoveStrategy() const
{
    // These casts rely on makeMove, makeProcess and makeSource, which only create
    // SKMOMarkMoveFreq, SKMOMarkProcessFreq and the three AKMOMarkSource subclasses.
    return static_cast<AKMOMarkMove*>(markMove());
}

AKMOMarkProcess* ZKMOMark::getProcessStrategy() const
{
    return static_cast<AKMOMarkProcess*>(markProcess());
}

AKMOMarkSource* ZKMOMark::getSource() const
{
    return static_cast<AKMOMarkSource*>(markSource());
}

void ZKMOMark::placeOnNewSource(double freq_mhz)
{
    Marks::AMarkMove* move = markMove();
    // A mark whose move strategy does not exist yet is left where it is.
    if (!move)
        return;
    // Maps the frequency to an index in the new data, has the strategy rebuild its position from
    // that index, then redraws.
    move->setIndex(move->indexOfValue(freq_mhz));
    move->syncFromIndex();
    move->update();
}

std::unique_ptr<Marks::AMarkMove> ZKMOMark::makeMove(bool)
{
    return std::make_unique<MarkMove::SKMOMarkMoveFreq>(this);
}

std::unique_ptr<Marks::AMarkProcess> ZKMOMark::makeProcess(bool)
{
    return std::make_unique<MarkProcess::SKMOMarkProcessFreq>(this);
}

std::unique_ptr<Marks::AMarkSource> ZKMOMark::makeSource(quint16 series_idx)
{
    // Series 0 is always the live scan. Any other index reads the holder curve when the view's
    // mark series is named "Holder" at this moment; otherwise it reads stored trace n - 1.
    if (series_idx == 0)
        return std::make_unique<MarkSource::SKMOMarkSourceScan>(this);
    if (_chart_view && _chart_view->getMarkSeriesName() == HOLDER_SERIES_NAME)
        return std::make_unique<MarkSource::SKMOMarkSourceTraceHolder>(this);
    return std::make_unique<MarkSource::SKMOMarkSourceTrace>(this);
}

} // namespace ZChart::KMO
