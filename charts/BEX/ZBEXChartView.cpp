/*
 * A chart-only view with three line series on two value axes. Its chart type lives in a
 * ZBEXChartConfig that exists only between loadResources and unloadResources, and is kept per
 * corner in the settings under "chart_type". setChartType stores the type, retitles the chart and
 * hands axis formats and titles to the BEXChartAxesTransformer built in the constructor; a
 * language change redoes titles only. restoreSettings reads a copy of the live settings, falls
 * back to the corner's default type, and lets the config announce the result.
 */
#include "charts/BEX/ZBEXChartView.h"

#include "charts/BEX/BEXChartAxesTransformer.h"
#include "charts/BEX/ZBEXChartConfig.h"
#include "charts/abstract/ChartBuild.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <iterator>

namespace ZChart::BEX {

namespace {

namespace Build = Abstract::ChartBuild;

const QString CHART_TYPE_KEY = QStringLiteral("chart_type");
constexpr int SERIES_COUNT = 3;
// Matches the config's initial 0xFFFF, which is no enumerator, so it finds no axis entry and no
// title.
constexpr quint64 NO_TYPE = 0xFFFF;

// By corner UL, UR, BL, BR.
const EBEXChartType DEFAULT_TYPES[] = {EBEXChartType::SPECTRUM, EBEXChartType::ALTIMETER,
                                       EBEXChartType::PRESSURE, EBEXChartType::CALIB};

// 0xFFFF is above END, so a view without a config or type keeps its chart title.
bool hasTitle(EBEXChartType type)
{
    return type < EBEXChartType::END;
}

} // namespace

ZBEXChartView::ZBEXChartView(QWidget* parent) : AChartView(parent)
{
    // The qualified call runs this class's version, which runs the base setup first and then takes
    // the series palette.
    ZBEXChartView::setupView();
    // The transformer needs its closures built before the first setupAxes, which happens on the
    // first setChartType.
    _axes_transformer = std::make_unique<BEXChartAxesTransformer>(this);
    _axes_transformer->initFactoryMethods();
}

ZBEXChartView::~ZBEXChartView() = default;

void ZBEXChartView::setupView()
{
    AChartView::setupView();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    _palette = Build::seriesPalette();
}

void ZBEXChartView::setChartArrange(qint32 corner)
{
    AChartView::setChartArrange(corner);
}

qint32 ZBEXChartView::getChartArrange() const
{
    return AChartView::getChartArrange();
}

QString ZBEXChartView::tag() const
{
    return QStringLiteral("ZBEXChartView [ %1 ]").arg(Abstract::cornerName(getChartArrange()));
}

void ZBEXChartView::loadResources()
{
    _config = std::make_unique<ZBEXChartConfig>();
}

void ZBEXChartView::unloadResources()
{
    _config.reset();
}

bool ZBEXChartView::loadConnections()
{
    Abstract::disconnectAll(_connections);
    _connections = Abstract::connectSettingsAndLanguage(this);
    return true;
}

bool ZBEXChartView::unloadConnections()
{
    Abstract::disconnectAll(_connections);
    return true;
}

bool ZBEXChartView::loadActiveConnections()
{
    logStep("ZChart::BEX::ZBEXChartView::loadActiveConnections");
    return true;
}

bool ZBEXChartView::unloadActiveConnections()
{
    logStep("ZChart::BEX::ZBEXChartView::unloadActiveConnections");
    return true;
}

void ZBEXChartView::createChart()
{
    if (!_chart)
        _chart = Build::installNewChart(this);
    Build::applyDarkLook(_chart);
    _chart->legend()->hide();

    Build::createValueAxes(_chart, _axis_x, _axis_y);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));

    _series = QVector<QtCharts::QLineSeries*>(SERIES_COUNT, nullptr);
    // Series are added from the last index down to 0, so index 0 is the last one added to the
    // chart, while each series keeps the palette color of its own index.
    for (int index = SERIES_COUNT - 1; index >= 0; --index) {
        auto* series = new QtCharts::QLineSeries;
        _chart->addSeries(series);
        series->attachAxis(_axis_x);
        series->attachAxis(_axis_y);
        series->setColor(_palette.at(index));
        _series[index] = series;
    }
}

void ZBEXChartView::destroyChart()
{
    if (_chart) {
        // Each series is removed from the chart before it is deleted.
        for (QtCharts::QLineSeries* series : qAsConst(_series)) {
            _chart->removeSeries(series);
            delete series;
        }
    }
    // Nothing may point at the deleted series until the next createChart.
    _series.clear();
    Build::deleteAxis(_chart, _axis_x);
    Build::deleteAxis(_chart, _axis_y);
}

EBEXChartType ZBEXChartView::getChartType() const
{
    return _config ? _config->getChartType() : EBEXChartType(NO_TYPE);
}

void ZBEXChartView::setChartType(EBEXChartType new_type)
{
    // clang-format off
    Z_ASSERT(( new_type >= EBEXChartType( 0 ) ) && ( new_type < EBEXChartType::END ));
    // clang-format on
    Z_ASSERT((_config) != nullptr);
    if (!_config)
        return;
    // Setting the current type again only logs, so the axes, the title and signalChangedChartType
    // are left untouched.
    if (_config->getChartType() == new_type) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> tried to set same chart type: ") +
                                    EnumPrinter::toString(new_type));
        return;
    }
    _config->setChartType(new_type);
    if (_chart && hasTitle(new_type))
        _chart->setTitle(EnumPrinter::toString(new_type));
    setupAxes();
    emit signalChangedChartType();
}

void ZBEXChartView::setupAxes()
{
    // Blocks only the chart's own signals while the axes are reformatted; the axes are separate
    // objects and still emit theirs.
    const QSignalBlocker blocker(_chart);
    _axes_transformer->setupAxesFormat();
    _axes_transformer->setupAxesTitles();
}

void ZBEXChartView::slotLangLoaded()
{
    const EBEXChartType type = getChartType();
    if (_chart && hasTitle(type))
        _chart->setTitle(EnumPrinter::toString(type));
    // Only titles depend on language; ranges and label formats stay as they are.
    _axes_transformer->setupAxesTitles();
}

void ZBEXChartView::slotConfigChanged()
{
    setupAxes();
    emit signalConfigChangesApplied();
}

bool ZBEXChartView::defaultChartType(EBEXChartType& chart_type) const
{
    const qint32 corner = getChartArrange();
    // Corner 3 gives CALIB; a corner outside 0 to 3 has no default, so generateDefaultSettings
    // writes nothing.
    if (corner < 0 || corner >= int(std::size(DEFAULT_TYPES)))
        return false;
    chart_type = DEFAULT_TYPES[corner];
    return true;
}

void ZBEXChartView::generateDefaultSettings()
{
    logStep("ZChart::BEX::ZBEXChartView::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_default_settings"));
    if (!settings)
        return;
    EBEXChartType chart_type;
    if (!defaultChartType(chart_type))
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    settings->setValue(CHART_TYPE_KEY, chart_type);
}

void ZBEXChartView::saveSettings()
{
    logStep("ZChart::BEX::ZBEXChartView::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_settings"));
    if (!settings)
        return;
    if (!_config)
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    // The key is written before the config saves its own settings, within the corner's scope.
    settings->setValue(CHART_TYPE_KEY, _config->getChartType());
    _config->saveSettings(settings);
}

void ZBEXChartView::restoreSettings()
{
    logStep("ZChart::BEX::ZBEXChartView::restoreSettings", QtInfoMsg);
    // Reads from a local copy filled from the live settings; if that copy cannot be made, nothing
    // is restored.
    ZCore::ZSettings copy;
    if (!Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    quint64 stored = 0;
    EBEXChartType chart_type;
    // A readable stored chart_type wins; otherwise the corner's default applies, and with neither
    // the type stays as it was.
    if (Abstract::readUnsigned(copy.value(CHART_TYPE_KEY), NO_TYPE, stored))
        setChartType(EBEXChartType(stored));
    else if (defaultChartType(chart_type))
        setChartType(chart_type);
    // The config announces the type it now holds, even when setChartType returned early because
    // the type was unchanged.
    if (_config)
        _config->restoreSettings(&copy);
}

} // namespace ZChart::BEX
