/*
 * Extends the shared per-type axes setup for two-port charts with the unwrapped phase and group
 * delay types. initFactoryMethods fetches the data scan service and hands it to the base class. It
 * then adds axis and title builders for the two types to the base class's tables. Tick label
 * formats come from the per-type format table, and circular charts use the view's image scale.
 */
#include "charts/HX/HXChartAxesTransformer.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/THXTickLabelFormats.h"
#include "core/services/HX/SHXDataScan.h"

namespace ZChart::HX {

namespace {

using T = EHXChartType;

// Fixed symmetric Y ranges: plus or minus 180 degrees for unwrapped phase, and plus or minus 20
// for group delay.
constexpr double UNWRAP_PHASE_Y = 180.0;
constexpr double GROUP_DELAY_Y = 20.0;

} // namespace

HXChartAxesTransformer::HXChartAxesTransformer(ZHXChartView* chart_view) : TChartAxesTransformer(chart_view)
{
}

HXChartAxesTransformer::~HXChartAxesTransformer() = default;

void HXChartAxesTransformer::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);

    registerShared(_hx_ds);
    using Self = HXChartAxesTransformer;
    _axes.insert(quint16(T::UNWRAP_PHASE), bind<Self>(this, &Self::axesUnwrapPhase));
    _axes.insert(quint16(T::GROUP_DELAY), bind<Self>(this, &Self::axesGroupDelay));
    // Unwrapped phase reuses the title builder already registered for PHASE, so the PHASE entry
    // must be in the table before this line runs.
    _titles.insert(quint16(T::UNWRAP_PHASE), _titles.value(quint16(T::PHASE)));
    _titles.insert(quint16(T::GROUP_DELAY), bind<Self>(this, &Self::titlesGroupDelay));
}

void HXChartAxesTransformer::labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const
{
    const THXTickLabelFormats formats = THXTickLabelFormats::forChartType(EHXChartType(chart_type));
    x_format = formats.x;
    y_format = formats.y;
}

QSizeF HXChartAxesTransformer::circularScale() const
{
    return _chart_view->getChartImageScale();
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

void HXChartAxesTransformer::titlesGroupDelay()
{
    // The X title is the frequency title, and the Y title is time with the nanosecond unit.
    setTitles(frequencyTitle(), titled(axisTexts().axis_title_time_copy, axisTexts().units_nano_second));
}

} // namespace ZChart::HX
