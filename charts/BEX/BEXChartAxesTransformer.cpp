/*
 * Sets the label formats, ranges and titles of a chart-only view's axes from two static tables
 * keyed by chart type. initFactoryMethods turns each table row into a closure in one of two hashes
 * keyed by the type's integer value; each closure captures the view pointer and a copy of its row.
 * setupAxesFormat and setupAxesTitles look up the view's current type and run the matching
 * closure. Title text is read from the translation registry each time a closure runs, so calling
 * setupAxesTitles again after a language change picks up the new text. initFactoryMethods must run
 * before either setup call, or no closure is found.
 */
#include "charts/BEX/BEXChartAxesTransformer.h"

#include "charts/BEX/ZBEXChartView.h"
#include "core/common/ZAssert.h"
#include "core/managers/TranslateRegistry.h"

#include <QtCharts/QValueAxis>

namespace ZChart::BEX {

namespace {

using Registry = ZCore::LM::TranslateRegistry;
using RegistryText = QString Registry::*;

// label_format is handed to QValueAxis::setLabelFormat as a printf-style pattern; min and max
// become the axis range.
struct AxisFormat {
    const char* label_format;
    double min;
    double max;
};

struct AxesFormat {
    EBEXChartType type;
    AxisFormat x;
    AxisFormat y;
};

// Quantity and unit of an axis title, read from the registry when applied.
struct AxisTitle {
    // Pointers to QString members of the registry singleton, dereferenced only in applyTitle, so a
    // row holds no text of its own.
    RegistryText quantity;
    RegistryText unit;
};

struct AxesTitles {
    EBEXChartType type;
    AxisTitle x;
    AxisTitle y;
};

// ALTIMETER has no entry: it keeps what the previous type set.
const AxesFormat AXES_FORMATS[] = {
    {EBEXChartType::SPECTRUM, {"%i", 0.0, 1600.0}, {"%i", -140.0, 0.0}},
    {EBEXChartType::OSCILL, {"%i", 0.0, 4500.0}, {"%.3f", -0.025, -0.02}},
    {EBEXChartType::PRESSURE, {"%i", 0.0, 60.0}, {"%i", 40.0, 100.0}},
    {EBEXChartType::TEMPERATURE, {"%i", 0.0, 60.0}, {"%i", 40.0, 100.0}},
    {EBEXChartType::CALIB, {"%i", 0.0, 4500.0}, {"%.2f", 0.0, 5.0}},
};

const AxesTitles AXES_TITLES[] = {
    {EBEXChartType::SPECTRUM,
     {&Registry::axis_title_height, &Registry::units_meter},
     {&Registry::axis_title_level, &Registry::units_decibel}},
    {EBEXChartType::OSCILL,
     {&Registry::axis_title_time, &Registry::units_second},
     {&Registry::axis_title_voltage, &Registry::units_milli_volt}},
    {EBEXChartType::ALTIMETER,
     {&Registry::axis_title_height, &Registry::units_meter},
     {&Registry::axis_title_time, &Registry::units_second}},
    {EBEXChartType::PRESSURE,
     {&Registry::axis_title_time, &Registry::units_second},
     {&Registry::axis_title_pressure, &Registry::units_milli_pascal}},
    {EBEXChartType::TEMPERATURE,
     {&Registry::axis_title_time, &Registry::units_second},
     {&Registry::axis_title_temperature, &Registry::units_celcius}},
    {EBEXChartType::CALIB,
     {&Registry::axis_title_time, &Registry::units_second},
     {&Registry::axis_title_voltage, &Registry::units_milli_volt}},
};

// A null axis is skipped. For SPECTRUM, the x axis gets "%i" over 0 to 1600 and the y axis "%i"
// over -140 to 0.
void applyFormat(QtCharts::QValueAxis* axis, const AxisFormat& format)
{
    if (!axis)
        return;
    axis->setLabelFormat(QString::fromLatin1(format.label_format));
    axis->setRange(format.min, format.max);
}

void applyTitle(QtCharts::QValueAxis* axis, const AxisTitle& title)
{
    if (!axis)
        return;
    const Registry& registry = Registry::instance();
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the quantity text
    // is not substituted again; quantity Q and unit U give "Q (U)".
    axis->setTitleText(QStringLiteral("%1 (%2)").arg(registry.*title.quantity, registry.*title.unit));
}

} // namespace

BEXChartAxesTransformer::BEXChartAxesTransformer(ZBEXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

void BEXChartAxesTransformer::initFactoryMethods()
{
    // Clearing first means a null view leaves both hashes empty, so both setup calls then do
    // nothing.
    _axes_format_callbacks.clear();
    _axes_titles_callbacks.clear();
    if (!_chart_view)
        return;
    ZBEXChartView* view = _chart_view;
    for (const AxesFormat& entry : AXES_FORMATS)
        _axes_format_callbacks.insert(int(entry.type), [view, entry] {
            applyFormat(view->getAxisX(), entry.x);
            applyFormat(view->getAxisY(), entry.y);
        });
    // ALTIMETER gets an empty format closure: after switching from SPECTRUM, the axes keep 0 to
    // 1600 and -140 to 0 with "%i" labels, while their titles still change to height and time.
    _axes_format_callbacks.insert(int(EBEXChartType::ALTIMETER), [] {});
    for (const AxesTitles& entry : AXES_TITLES)
        _axes_titles_callbacks.insert(int(entry.type), [view, entry] {
            applyTitle(view->getAxisX(), entry.x);
            applyTitle(view->getAxisY(), entry.y);
        });
}

void BEXChartAxesTransformer::setupAxesFormat()
{
    if (!_chart_view)
        return;
    // A type with no entry, such as the view's 0xFFFF no-config value, finds nothing and leaves
    // the axes as they are.
    const auto callback = _axes_format_callbacks.constFind(int(_chart_view->getChartType()));
    if (callback != _axes_format_callbacks.cend())
        (*callback)();
}

void BEXChartAxesTransformer::setupAxesTitles()
{
    if (!_chart_view)
        return;
    const auto callback = _axes_titles_callbacks.constFind(int(_chart_view->getChartType()));
    if (callback != _axes_titles_callbacks.cend())
        (*callback)();
}

} // namespace ZChart::BEX
