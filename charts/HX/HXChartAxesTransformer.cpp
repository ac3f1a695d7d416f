#include "charts/HX/HXChartAxesTransformer.h"

#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/THXTickLabelFormats.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/abstract/AxisAutoRange.h"
#include "core/common/ZAssert.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/HX/SHXDataScan.h"

#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::HX {

namespace {

using T = EHXChartType;

// X offset per point index that keeps points of equal frequency apart on the MHz axis.
constexpr double POINT_OFFSET_MHZ = 1e-9;

constexpr double DTF_Y_MIN = -95.0;
constexpr double DTF_Y_MAX = 5.0;
constexpr double LOSS_Y_MIN = -1.0;
constexpr double LOSS_Y_MAX = 0.0;
constexpr double UNWRAP_PHASE_Y = 180.0;
constexpr double GROUP_DELAY_Y = 20.0;
constexpr double IMPEDANCE_Y = 100.0;

QString titled(const QString& quantity, const QString& unit)
{
    return QStringLiteral("%1 (%2)").arg(quantity, unit);
}

const ZCore::LM::TranslateRegistry& axisTexts()
{
    return ZCore::LM::TranslateRegistry::instance();
}

QString frequencyTitle()
{
    return titled(axisTexts().axis_title_frequency, axisTexts().units_mega_hertz);
}

} // namespace

HXChartAxesTransformer::HXChartAxesTransformer(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

HXChartAxesTransformer::~HXChartAxesTransformer() = default;

void HXChartAxesTransformer::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);

    const auto bind = [this](void (HXChartAxesTransformer::*method)()) {
        return Callback([this, method] { (this->*method)(); });
    };
    _axes.clear();
    _axes.insert(quint16(T::SMITH), bind(&HXChartAxesTransformer::axesCircular));
    _axes.insert(quint16(T::POLAR), bind(&HXChartAxesTransformer::axesCircular));
    _axes.insert(quint16(T::PHASE), bind(&HXChartAxesTransformer::axesPhase));
    _axes.insert(quint16(T::LIN_MAG), bind(&HXChartAxesTransformer::axesLinMag));
    _axes.insert(quint16(T::LOG_MAG), bind(&HXChartAxesTransformer::axesLogMag));
    _axes.insert(quint16(T::SWR), bind(&HXChartAxesTransformer::axesSWR));
    _axes.insert(quint16(T::DTF), bind(&HXChartAxesTransformer::axesDTF));
    _axes.insert(quint16(T::LOSS), bind(&HXChartAxesTransformer::axesLoss));
    _axes.insert(quint16(T::UNWRAP_PHASE), bind(&HXChartAxesTransformer::axesUnwrapPhase));
    _axes.insert(quint16(T::GROUP_DELAY), bind(&HXChartAxesTransformer::axesGroupDelay));
    for (T type : {T::IMP_ABS, T::IMP_RE, T::IMP_IM})
        _axes.insert(quint16(type), bind(&HXChartAxesTransformer::axesImpedance));

    _titles.clear();
    _titles.insert(quint16(T::PHASE), bind(&HXChartAxesTransformer::titlesPhase));
    _titles.insert(quint16(T::UNWRAP_PHASE), bind(&HXChartAxesTransformer::titlesPhase));
    _titles.insert(quint16(T::LIN_MAG), bind(&HXChartAxesTransformer::titlesLinMag));
    _titles.insert(quint16(T::LOG_MAG), bind(&HXChartAxesTransformer::titlesLogMag));
    _titles.insert(quint16(T::SWR), bind(&HXChartAxesTransformer::titlesSWR));
    _titles.insert(quint16(T::DTF), bind(&HXChartAxesTransformer::titlesDTF));
    _titles.insert(quint16(T::LOSS), bind(&HXChartAxesTransformer::titlesLoss));
    _titles.insert(quint16(T::GROUP_DELAY), bind(&HXChartAxesTransformer::titlesGroupDelay));
    for (T type : {T::IMP_ABS, T::IMP_RE, T::IMP_IM})
        _titles.insert(quint16(type), bind(&HXChartAxesTransformer::titlesImpedance));
}

void HXChartAxesTransformer::applyAxes(quint16 chart_type)
{
    // The entries work on the view's axes and configuration, which exist only while it is loaded.
    if (!_chart_view || !_chart_view->getConfig() || !_chart_view->getAxisX() || !_chart_view->getAxisY())
        return;
    const auto entry = _axes.constFind(chart_type);
    if (entry == _axes.constEnd())
        return;
    (*entry)();
    applyLabelFormats(EHXChartType(chart_type));
}

void HXChartAxesTransformer::applyTitles()
{
    if (!_chart_view || !_chart_view->getConfig() || !_chart_view->getAxisX() || !_chart_view->getAxisY())
        return;
    const auto entry = _titles.constFind(_chart_view->getChartType());
    if (entry != _titles.constEnd())
        (*entry)();
}

void HXChartAxesTransformer::applyLabelFormats(EHXChartType type)
{
    const THXTickLabelFormats formats = THXTickLabelFormats::forChartType(type);
    if (!formats.x.isEmpty())
        _chart_view->getAxisX()->setLabelFormat(formats.x);
    if (!formats.y.isEmpty())
        _chart_view->getAxisY()->setLabelFormat(formats.y);
}

void HXChartAxesTransformer::applyFrequencyX()
{
    const ZData::HX::DS::HXRangeSliced* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    if (!range)
        return;
    _chart_view->getAxisX()->setRange(range->getStartFreq().mhz(),
                                      range->getStopFreq().mhz() + range->getPoints() * POINT_OFFSET_MHZ);
}

void HXChartAxesTransformer::setRangeY(double min, double max)
{
    _chart_view->getAxisY()->setRange(min, max);
}

void HXChartAxesTransformer::applyGridY(double grid_step, double ref_level, Config::HXConfigBase* record)
{
    const double half = (_chart_view->getConfig()->getYTicks() - 1) * grid_step * 0.5;
    applyFrequencyX();
    setRangeY(ref_level - half, ref_level + half);
    record->setRange(ref_level - half, ref_level + half);
}

void HXChartAxesTransformer::axesCircular()
{
    const QSizeF& scale = _chart_view->getChartImageScale();
    _chart_view->getAxisX()->setRange(-scale.width(), scale.width());
    setRangeY(-scale.height(), scale.height());
}

void HXChartAxesTransformer::axesPhase()
{
    Config::HXConfigPhase* config = _chart_view->getConfig()->getPhaseConfig();
    applyGridY(config->getGridStep(), config->getRefLevel(), config);
}

void HXChartAxesTransformer::axesLinMag()
{
    Config::HXConfigGridStep* config = _chart_view->getConfig()->getLinMagConfig();
    applyGridY(config->getGridStepValue(), config->getRefLevel(), config);
}

void HXChartAxesTransformer::axesLogMag()
{
    Config::HXConfigGridStep* config = _chart_view->getConfig()->getLogMagConfig();
    applyGridY(config->getGridStepValue(), config->getRefLevel(), config);
}

void HXChartAxesTransformer::axesSWR()
{
    auto* config =
        dynamic_cast<Config::HXConfigSWRLine*>(_chart_view->getConfig()->getSWRConfig(quint16(T::SWR)));
    if (!config)
        return;
    // The axis never starts below SWR 1: a reference level too low for the span moves up to the middle.
    const double span = (_chart_view->getConfig()->getYTicks() - 1) * config->getGridStep();
    const double low = std::max(1.0, config->getRefLevel() - span * 0.5);
    applyFrequencyX();
    setRangeY(low, low + span);
    config->setRange(low, low + span);
    config->setRefLevel(low + span * 0.5);
}

void HXChartAxesTransformer::axesDTF()
{
    Config::HXConfigDTF* config = _chart_view->getConfig()->getDTFConfig();
    _chart_view->getAxisX()->setRange(config->getStart(), config->getStart() + config->getSpan());
    setRangeY(DTF_Y_MIN, DTF_Y_MAX);
    config->setRange(DTF_Y_MIN, DTF_Y_MAX);
}

void HXChartAxesTransformer::axesLoss()
{
    applyFrequencyX();
    setRangeY(LOSS_Y_MIN, LOSS_Y_MAX);
    _chart_view->getConfig()->getLossConfig()->setRange(LOSS_Y_MIN, LOSS_Y_MAX);
}

void HXChartAxesTransformer::axesUnwrapPhase()
{
    applyFrequencyX();
    setRangeY(-UNWRAP_PHASE_Y, UNWRAP_PHASE_Y);
}

void HXChartAxesTransformer::axesGroupDelay()
{
    applyFrequencyX();
    setRangeY(-GROUP_DELAY_Y, GROUP_DELAY_Y);
}

void HXChartAxesTransformer::axesImpedance()
{
    applyFrequencyX();
    setRangeY(-IMPEDANCE_Y, IMPEDANCE_Y);
    const ZHXChartConfig* config = _chart_view->getConfig();
    for (Config::HXConfigBase* record :
         {config->getImpAbsConfig(), config->getImpReConfig(), config->getImpImConfig()})
        record->setRange(-IMPEDANCE_Y, IMPEDANCE_Y);
}

void HXChartAxesTransformer::setTitles(const QString& x_title, const QString& y_title)
{
    _chart_view->getAxisX()->setTitleText(x_title);
    _chart_view->getAxisY()->setTitleText(y_title);
}

void HXChartAxesTransformer::titlesPhase()
{
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_angle, axisTexts().units_degree));
}

void HXChartAxesTransformer::titlesLinMag()
{
    setTitles(frequencyTitle(), axisTexts().axis_title_magnitude);
}

void HXChartAxesTransformer::titlesLogMag()
{
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_level, axisTexts().units_decibel));
}

void HXChartAxesTransformer::titlesSWR()
{
    setTitles(frequencyTitle(), axisTexts().axis_title_swr);
}

void HXChartAxesTransformer::titlesDTF()
{
    const auto domain = EHXDTFDomain(_chart_view->getConfig()->getDTFConfig()->getDomain());
    setTitles(titled(EnumPrinter::toString(domain), EnumPrinter::toUnits(domain)),
              titled(axisTexts().axis_title_level, axisTexts().units_decibel));
}

void HXChartAxesTransformer::titlesLoss()
{
    const auto loss_type = EHXLossType(_chart_view->getConfig()->getLossConfig()->getDomain());
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_level, EnumPrinter::toUnits(loss_type)));
}

void HXChartAxesTransformer::titlesGroupDelay()
{
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_time_copy, axisTexts().units_nano_second));
}

void HXChartAxesTransformer::titlesImpedance()
{
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_resistance_short, axisTexts().units_ohm));
}

void HXChartAxesTransformer::autoRangeY()
{
    if (!_chart_view || !_chart_view->getMainSeries() || !_chart_view->getAxisY())
        return;
    double bottom = 0.0;
    double top = 0.0;
    // Without a finite point (or without points) the range stays.
    if (!Abstract::AxisAutoRange::finiteBoundsY(_chart_view->getMainSeries()->pointsVector(), bottom, top))
        return;
    top = std::max(0.0, top);
    if (!Abstract::AxisAutoRange::widen(bottom, top))
        return;
    QtCharts::QValueAxis* axis = _chart_view->getAxisY();
    const QString base_format =
        THXTickLabelFormats::forChartType(EHXChartType(_chart_view->getChartType())).y;
    const int base_decimals = Abstract::AxisAutoRange::formatDecimals(base_format);
    const int decimals = Abstract::AxisAutoRange::fitLabels(bottom, top, axis->tickCount(), base_decimals);
    axis->setLabelFormat(decimals == base_decimals && !base_format.isEmpty()
                             ? base_format
                             : QStringLiteral("%.%1f").arg(decimals));
    setRangeY(bottom, top);
}

void HXChartAxesTransformer::autoRangeImpedance()
{
    autoRangeY();
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config || !_chart_view->getAxisY())
        return;
    const double min = _chart_view->getAxisY()->min();
    const double max = _chart_view->getAxisY()->max();
    for (Config::HXConfigBase* record :
         {config->getImpAbsConfig(), config->getImpReConfig(), config->getImpImConfig()})
        record->setRange(min, max);
}

void HXChartAxesTransformer::autoRangeLoss()
{
    autoRangeY();
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config || !_chart_view->getAxisY())
        return;
    config->getLossConfig()->setRange(_chart_view->getAxisY()->min(), _chart_view->getAxisY()->max());
}

} // namespace ZChart::HX
