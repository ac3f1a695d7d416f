#include "charts/KMO/KMOChartAxesTransformer.h"

// As Z_ASSERT, reported under the name of the service the view lacks: the view answers for its services.
#define Z_ASSERT_AS(expr, text)                                                                              \
    do {                                                                                                     \
        if (!(expr))                                                                                         \
            ::ZCore::Detail::reportAssert(__FILE__, __LINE__, text);                                         \
    } while (false)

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
    // The services are the view's: it reads them for the callbacks.
    if (_chart_view) {
        Z_ASSERT_AS(_chart_view->isCalibrated().has_value(), "(_kmo_calib) != nullptr");
        Z_ASSERT_AS(_chart_view->hasDataScan(), "(_kmo_ds) != nullptr");
    }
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
    Z_ASSERT_AS(_chart_view->hasDataScan(), "(_kmo_ds) != nullptr");
    // Without the range the axes keep what they show.
    const ZData::DS::ARangeSliced* scan_range = _chart_view->getTargetRangeSliced();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    _chart_view->getAxisX()->setRange(scan_range->getStartFreq().mhz(),
                                      scan_range->getStopFreq().mhz() +
                                          scan_range->getPoints() * KMO_POINT_STEP_MHZ);

    const bool tracking = isTracking();
    const ZKMOChartConfig* config = _chart_view->getConfig();
    Z_ASSERT((config) != nullptr);
    if (!config)
        return;
    if (tracking)
        assertCalibration();
    if (_chart_view->levelsInDecibel())
        setRangeY(config->getS21PowerAxisMin(), config->getS21PowerAxisMax());
    else
        setRangeY(config->getPowerAxisMin(), config->getPowerAxisMax());
}

// The name follows the generator's mode; the unit follows the levels, which are relative only while a
// calibrated path is tracked.
void KMOChartAxesTransformer::titlesSpectrum()
{
    const bool tracking = isTracking();
    assertCalibration();
    const QString& name = tracking ? axisTexts().axis_title_s21 : axisTexts().axis_title_log_magnitude;
    const QString& unit =
        _chart_view->levelsInDecibel() ? axisTexts().units_decibel : axisTexts().units_decibel_milli_watt;
    setTitles(frequencyTitle(), titled(name, unit));
}

bool KMOChartAxesTransformer::isTracking() const
{
    const std::optional<quint8> mode = _chart_view->getGeneratorMode();
    Z_ASSERT_AS(mode.has_value(), "(scan_generator) != nullptr");
    return mode.value_or(0) == GENERATOR_MODE_TRACKING;
}

void KMOChartAxesTransformer::assertCalibration() const
{
    Z_ASSERT_AS(_chart_view->isCalibrated().has_value(), "(_kmo_calib) != nullptr");
}

} // namespace ZChart::KMO

#undef Z_ASSERT_AS
