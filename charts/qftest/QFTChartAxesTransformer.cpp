/*
 * Sets the label formats, titles and X range of the factory-test chart's axes. The frequency range
 * comes from the data scan of the test device class's preset, resolved by initFactoryMethods;
 * until then, and whenever the scan or its range is missing, the X range is left as it is.
 */
#include "charts/qftest/QFTChartAxesTransformer.h"

#include "charts/qftest/ZQFTChartView.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/qftest/SQFTDataScan.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include <QtCharts/QValueAxis>

namespace ZChart::QFT {

// qobject_cast gives null when the preset's data scan is not an SQFTDataScan.
ZData::QFT::SQFTDataScan* testModeDataScan()
{
    const ZData::EDeviceClasses test_class = ZData::EDeviceClasses::VNA_QF_TEST;
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(test_class);
    return preset ? qobject_cast<ZData::QFT::SQFTDataScan*>(preset->ds()) : nullptr;
}

QFTChartAxesTransformer::QFTChartAxesTransformer(ZQFTChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

void QFTChartAxesTransformer::initFactoryMethods()
{
    // Must run before setupAxesFormat, which otherwise finds no scan and sets no X range.
    _qft_ds = testModeDataScan();
    Z_ASSERT((_qft_ds) != nullptr);
}

void QFTChartAxesTransformer::setupAxesFormat()
{
    if (!_chart_view)
        return;
    QtCharts::QValueAxis* axis_x = _chart_view->getAxisX();
    QtCharts::QValueAxis* axis_y = _chart_view->getAxisY();
    if (axis_x)
        axis_x->setLabelFormat(QStringLiteral("%.2f"));
    if (axis_y)
        axis_y->setLabelFormat(QStringLiteral("%.3f"));
    const auto* range = _qft_ds ? _qft_ds->getRangeSliced() : nullptr;
    if (axis_x && range)
        axis_x->setRange(range->getStartFreq().mhz(), range->getStopFreq().mhz());
}

void QFTChartAxesTransformer::setupAxesTitles()
{
    if (!_chart_view)
        return;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    // Each axis is titled only if it exists; the X title joins the frequency title and the MHz
    // unit, as in "Frequency (MHz)".
    if (QtCharts::QValueAxis* axis_x = _chart_view->getAxisX())
        axis_x->setTitleText(
            QStringLiteral("%1 (%2)").arg(registry.axis_title_frequency, registry.units_mega_hertz));
    if (QtCharts::QValueAxis* axis_y = _chart_view->getAxisY())
        axis_y->setTitleText(registry.axis_title_level);
}

} // namespace ZChart::QFT
