#include "charts/KMO/KMOChartAxesTransformer.h"

namespace ZChart::KMO {

namespace {

// Keeps points of equal frequency apart on the MHz axis: the view adds it per point index.
constexpr double KMO_POINT_STEP_MHZ = 1e-9;

} // namespace

KMOChartAxesTransformer::KMOChartAxesTransformer(IKMOChartHost* chart_view)
    : TChartAxesTransformer(chart_view)
{
}

KMOChartAxesTransformer::~KMOChartAxesTransformer() = default;

void KMOChartAxesTransformer::initFactoryMethods()
{
    using Self = KMOChartAxesTransformer;
    _axes.clear();
    _titles.clear();
    _axes.insert(quint16(EKMOChartType::SPECTRUM), bind<Self>(this, &Self::axesSpectrum));
    _titles.insert(quint16(EKMOChartType::SPECTRUM), bind<Self>(this, &Self::titlesSpectrum));
}

void KMOChartAxesTransformer::updateAxes()
{
    if (_chart_view)
        applyAxes(_chart_view->getChartType());
}

void KMOChartAxesTransformer::labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const
{
    x_format.clear();
    y_format.clear();
    if (chart_type == quint16(EKMOChartType::SPECTRUM)) {
        x_format = QStringLiteral("%.2f");
        y_format = QStringLiteral("%.2f");
    }
}

void KMOChartAxesTransformer::axesSpectrum()
{
    // Without the range the axes keep what they show.
    const ZData::DS::ARangeSliced* scan_range = _chart_view->getTargetRangeSliced();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    _chart_view->getAxisX()->setRange(scan_range->getStartFreq().mhz(),
                                      scan_range->getStopFreq().mhz() +
                                          scan_range->getPoints() * KMO_POINT_STEP_MHZ);

    const ZKMOChartConfig* config = _chart_view->getConfig();
    if (isTracking()) {
        const std::optional<bool> calibrated = _chart_view->isCalibrated();
        Z_ASSERT((calibrated).has_value());
    }
    if (_chart_view->levelsInDecibel())
        setRangeY(config->getS21PowerAxisMin(), config->getS21PowerAxisMax());
    else
        setRangeY(config->getPowerAxisMin(), config->getPowerAxisMax());
}

// The name follows the generator's mode; the unit follows the levels, which are relative only while a
// calibrated path is tracked.
void KMOChartAxesTransformer::titlesSpectrum()
{
    const std::optional<bool> calibrated = _chart_view->isCalibrated();
    Z_ASSERT((calibrated).has_value());
    const QString& name = isTracking() ? axisTexts().axis_title_s21 : axisTexts().axis_title_log_magnitude;
    const QString& unit =
        _chart_view->levelsInDecibel() ? axisTexts().units_decibel : axisTexts().units_decibel_milli_watt;
    setTitles(frequencyTitle(), titled(name, unit));
}

bool KMOChartAxesTransformer::isTracking() const
{
    const std::optional<quint8> scan_generator = _chart_view->getGeneratorMode();
    Z_ASSERT((scan_generator).has_value());
    return scan_generator.value_or(0) == GENERATOR_MODE_TRACKING;
}

} // namespace ZChart::KMO
