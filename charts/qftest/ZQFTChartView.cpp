/*
 * Draws one channel of the factory-test scan as a line series over two user-drawn limit curves,
 * and keeps the channel, level range and curves in per-corner settings. The chart, scan series and
 * axes are built in createChart; the limit series slots exist only between loadResources and
 * unloadResources. Incoming scan data is converted point by point and clamped to the current level
 * axis. Clicks append points to a limit curve while drawing is on. restoreSettings reads a copy of
 * the live settings and rebuilds the channel title, level range and both curves.
 */
#include "charts/qftest/ZQFTChartView.h"

#include "charts/abstract/ChartBuild.h"
#include "charts/abstract/ChartViewSettings.h"
#include "charts/qftest/QFTChartAxesTransformer.h"
#include "core/common/TWidgetUpdatesLock.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/qftest/EQFTScanChannels.h"
#include "core/services/qftest/SQFTDataScan.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <iterator>
#include <limits>

namespace ZChart::QFT {

namespace {

namespace Build = Abstract::ChartBuild;
using ZData::QFT::EQFTScanChannels;

const QString SCAN_CHANNEL_KEY = QStringLiteral("scan_channel");
const QString Y_MIN_KEY = QStringLiteral("y_min");
const QString Y_MAX_KEY = QStringLiteral("y_max");
const QString X_KEY = QStringLiteral("x");
const QString Y_KEY = QStringLiteral("y");
// By limit curve index.
const QString CURVE_KEYS[] = {QStringLiteral("upper_curve"), QStringLiteral("lower_curve")};

constexpr int CURVE_COUNT = 2;
// Highest channel accepted on restore; larger stored values are clamped to it.
constexpr quint16 LAST_CHANNEL = quint16(EQFTScanChannels::TRANSMITTED);
constexpr float FALLBACK_Y_MIN = -1.0f;
constexpr float FALLBACK_Y_MAX = 0.0f;
constexpr quint64 HZ_PER_MHZ = 1000000;

// Settings written for a corner the first time; indexed by the corner number.
struct CornerDefaults {
    quint16 scan_channel;
    float y_min;
    float y_max;
};

// By corner UL, UR, BL; BR has none.
const CornerDefaults CORNER_DEFAULTS[] = {
    {quint16(EQFTScanChannels::REFLECTED), -2.3f, -1.1f},
    {quint16(EQFTScanChannels::INCIDENT), -2.2f, -1.2f},
    {quint16(EQFTScanChannels::TRANSMITTED), -1.8f, -0.4f},
};
const QVector<QPointF> DEFAULT_CURVES[] = {{QPointF(1, 2)}, {QPointF(3, 4)}};

QString channelName(quint16 channel)
{
    return EnumPrinter::toString(EQFTScanChannels(channel));
}

// Stored as an array of x and y entries that readCurve reads back in the same order.
void writeCurve(ZCore::ZSettings& settings, const QString& key, const QVector<QPointF>& points)
{
    // A shorter curve must not keep the tail of the one stored before.
    settings.remove(key);
    settings.beginWriteArray(key);
    for (int i = 0; i < points.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(X_KEY, points.at(i).x());
        settings.setValue(Y_KEY, points.at(i).y());
    }
    settings.endArray();
}

// A missing key gives a count of zero and so an empty curve; an unreadable coordinate becomes 0.
QVector<QPointF> readCurve(ZCore::ZSettings& settings, const QString& key)
{
    QVector<QPointF> points;
    const int count = settings.beginReadArray(key);
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        points << QPointF(Abstract::readFloat(settings.value(X_KEY), 0.0f),
                          Abstract::readFloat(settings.value(Y_KEY), 0.0f));
    }
    settings.endArray();
    return points;
}

} // namespace

ZQFTChartView::ZQFTChartView(QWidget* parent) : AChartView(parent)
{
    // Qualified calls, so this class's own versions run during construction.
    ZQFTChartView::setupView();
    ZQFTChartView::initDependencies();
}

ZQFTChartView::~ZQFTChartView()
{
    // The curves are only ours while loaded; a view deleted while loaded still frees them.
    deleteLimitSeries();
}

void ZQFTChartView::setupView()
{
    AChartView::setupView();
    // Colour 0 is for the scan series, and colours 1 and 2 are for the upper and lower curves.
    _palette = Build::seriesPalette(0.6);
}

void ZQFTChartView::setChartArrange(qint32 corner)
{
    AChartView::setChartArrange(corner);
}

qint32 ZQFTChartView::getChartArrange() const
{
    return AChartView::getChartArrange();
}

QString ZQFTChartView::tag() const
{
    return QStringLiteral("ZQFTChartView [ %1 ]").arg(Abstract::cornerName(getChartArrange()));
}

void ZQFTChartView::initDependencies()
{
    _qft_ds = testModeDataScan();
    Z_ASSERT((_qft_ds) != nullptr);
    // The transformer resolves the same scan through its own initFactoryMethods.
    _axes_transformer = std::make_unique<QFTChartAxesTransformer>(this);
    _axes_transformer->initFactoryMethods();
}

void ZQFTChartView::loadResources()
{
    // Loading twice frees the old curves first, then leaves two empty slots that setLimitCurve
    // fills.
    deleteLimitSeries();
    _limit_series = QVector<QtCharts::QLineSeries*>(CURVE_COUNT, nullptr);
}

void ZQFTChartView::unloadResources()
{
    deleteLimitSeries();
}

void ZQFTChartView::deleteLimitSeries()
{
    for (QtCharts::QLineSeries* series : qAsConst(_limit_series)) {
        if (!series)
            continue;
        if (_chart)
            _chart->removeSeries(series);
        delete series;
    }
    _limit_series.clear();
}

bool ZQFTChartView::loadConnections()
{
    // Dropped first, so repeated loads do not stack duplicate connections.
    Abstract::disconnectAll(_connections);
    _connections = Abstract::connectSettingsAndLanguage(this);
    return true;
}

bool ZQFTChartView::unloadConnections()
{
    Abstract::disconnectAll(_connections);
    return true;
}

bool ZQFTChartView::loadActiveConnections()
{
    logStep("ZChart::QFT::ZQFTChartView::loadActiveConnections");
    // Switched on twice without being switched off: still one connection of each kind.
    Abstract::disconnectAll(_active_connections);
    if (!_qft_ds)
        return true;
    _active_connections << connect(_qft_ds, &ZData::QFT::SQFTDataScan::signalParsedScanData, this,
                                   &ZQFTChartView::slotGotScanChannelData);
    if (ZData::QFT::DS::QFTRangeSliced* range = _qft_ds->getRangeSliced())
        _active_connections << connect(range, &ZData::QFT::DS::QFTRangeSliced::signalUpdated, this,
                                       &ZQFTChartView::slotRangeUpdated);
    return true;
}

bool ZQFTChartView::unloadActiveConnections()
{
    logStep("ZChart::QFT::ZQFTChartView::unloadActiveConnections");
    Abstract::disconnectAll(_active_connections);
    return true;
}

QtCharts::QLineSeries* ZQFTChartView::getLimitSeries(ELimitCurve curve) const
{
    // Before loadResources the vector is empty, so both curves read as null.
    return int(curve) < _limit_series.size() ? _limit_series.at(int(curve)) : nullptr;
}

void ZQFTChartView::create()
{
    AChartView::create();
    // The axes are set up after the base creation has built the chart and axes.
    setupAxes();
}

void ZQFTChartView::createChart()
{
    // An existing chart is reused; only the series and axes are created anew.
    if (!_chart)
        _chart = Build::installNewChart(this);
    Build::applyDarkLook(_chart);
    QMargins margins = _chart->margins();
    margins.setBottom(35);
    _chart->setMargins(margins);

    // Added to the chart before the axes exist, then attached to both axes.
    _scan_series = new QtCharts::QLineSeries;
    _chart->legend()->hide();
    _chart->addSeries(_scan_series);

    Build::createValueAxes(_chart, _axis_x, _axis_y);
    _scan_series->attachAxis(_axis_x);
    _scan_series->attachAxis(_axis_y);
}

void ZQFTChartView::destroyChart()
{
    if (_scan_series) {
        if (_chart)
            _chart->removeSeries(_scan_series);
        delete _scan_series;
        _scan_series = nullptr;
    }
    // The chart itself is kept; only the scan series and axes go.
    Build::deleteAxis(_chart, _axis_x);
    Build::deleteAxis(_chart, _axis_y);
}

void ZQFTChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    if (_chart)
        _chart->resize(event->size());
}

void ZQFTChartView::setupAxes()
{
    // The chart's signals are held while formats, range and titles change.
    const QSignalBlocker blocker(_chart);
    _axes_transformer->setupAxesFormat();
    _axes_transformer->setupAxesTitles();
}

void ZQFTChartView::slotRangeUpdated()
{
    setupAxes();
}

void ZQFTChartView::slotLangLoaded()
{
    // Retitles the chart with the current channel's name, then the axes.
    if (_chart)
        _chart->setTitle(channelName(_scan_channel));
    _axes_transformer->setupAxesTitles();
}

void ZQFTChartView::slotGotScanChannelData()
{
    const Ui::Components::TWidgetUpdatesLock lock(this);
    if (!_qft_ds || !_qft_ds->hasScanData() || !_scan_series || !_axis_y)
        return;
    const int count = _qft_ds->getChannelDataSize(_scan_channel);
    QVector<ZData::QFT::SQFTDataScan::TChannelPoint> data;
    // A negative size reads as zero points.
    _qft_ds->getChannelData(_scan_channel, 0, quint32(qMax(count, 0)), data);

    // Points are clamped to the level axis as it stands; for example, with the axis at -2.3 to
    // -1.1, a level of 0.1 (log -1) is drawn at -1.1.
    const double y_min = _axis_y->min();
    const double y_max = _axis_y->max();
    QVector<QPointF> points;
    points.reserve(data.size());
    for (const auto& [hz, level] : qAsConst(data)) {
        double y = double(std::log10(level));
        // The log of a level of 0 or below is no number to compare: it goes to the bottom.
        if (std::isnan(y))
            y = y_min;
        if (y > y_max)
            y = y_max;
        if (y < y_min)
            y = y_min;
        // Integer division, so 2,450,000 Hz is plotted at 2.
        points << QPointF(double(hz / HZ_PER_MHZ), y);
    }
    // One replacement: a clear before it would redraw the chart once more, empty.
    _scan_series->replace(points);
}

void ZQFTChartView::setLimitCurve(int index, const QVector<QPointF>& points)
{
    // Does nothing before loadResources, because _limit_series is empty then.
    if (!_chart || index < 0 || index >= _limit_series.size())
        return;
    // Filled before it joins the chart, so the chart sees one complete series.
    auto* series = new QtCharts::QLineSeries;
    series->replace(points);
    _chart->addSeries(series);
    series->setColor(_palette.at(index + 1));
    if (_axis_x)
        series->attachAxis(_axis_x);
    if (_axis_y)
        series->attachAxis(_axis_y);
    // The old curve leaves only once its replacement is in place.
    if (QtCharts::QLineSeries* previous = _limit_series.at(index)) {
        _chart->removeSeries(previous);
        delete previous;
    }
    _limit_series[index] = series;

    if (!_scan_series)
        return;
    // Drawn last, so above the curves.
    _chart->removeSeries(_scan_series);
    _chart->addSeries(_scan_series);
    _scan_series->setColor(_palette.at(0));
    if (_axis_x)
        _scan_series->attachAxis(_axis_x);
    if (_axis_y)
        _scan_series->attachAxis(_axis_y);
}

void ZQFTChartView::startDrawingUpperCurve()
{
    startDrawing(UPPER);
}

void ZQFTChartView::startDrawingLowerCurve()
{
    startDrawing(LOWER);
}

void ZQFTChartView::startDrawing(ELimitCurve curve)
{
    // An unloaded curve is not cleared, and clicks will not add to it.
    if (QtCharts::QLineSeries* series = getLimitSeries(curve))
        series->clear();
    // At most one curve is drawn at a time; starting one ends the other.
    _is_drawing_upper = curve == UPPER;
    _is_drawing_lower = curve == LOWER;
}

void ZQFTChartView::stopDrawingCurves()
{
    _is_drawing_upper = false;
    _is_drawing_lower = false;
}

void ZQFTChartView::mousePressEvent(QMouseEvent* event)
{
    if (!_is_drawing_upper && !_is_drawing_lower) {
        AChartView::mousePressEvent(event);
        return;
    }
    // While drawing, clicks are consumed here and never reach the base view.
    event->accept();
    if (!_chart || !_scan_series)
        return;
    const QPointF in_chart = _chart->mapFromScene(mapToScene(event->pos()));
    // The value is in the scan series' axis units, the same ones the curves use.
    const QPointF value = _chart->mapToValue(in_chart, _scan_series);
    if (QtCharts::QLineSeries* upper = getLimitSeries(UPPER); upper && _is_drawing_upper)
        upper->append(value);
    if (QtCharts::QLineSeries* lower = getLimitSeries(LOWER); lower && _is_drawing_lower)
        lower->append(value);
}

void ZQFTChartView::generateDefaultSettings()
{
    logStep("ZChart::QFT::ZQFTChartView::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_default_settings"));
    if (!settings)
        return;
    const qint32 corner = getChartArrange();
    // Only corners with an entry in CORNER_DEFAULTS get defaults; for example, corner 1 gets
    // INCIDENT with -2.2 to -1.2.
    if (corner < 0 || corner >= int(std::size(CORNER_DEFAULTS)))
        return;
    const CornerDefaults& defaults = CORNER_DEFAULTS[corner];
    // Keys are written under the corner's own section while the scope lives.
    const Abstract::TChartSettingsScope scope(*settings, corner);
    settings->setValue(SCAN_CHANNEL_KEY, defaults.scan_channel);
    settings->setValue(Y_MIN_KEY, defaults.y_min);
    settings->setValue(Y_MAX_KEY, defaults.y_max);
    for (int i = 0; i < CURVE_COUNT; ++i)
        writeCurve(*settings, CURVE_KEYS[i], DEFAULT_CURVES[i]);
}

void ZQFTChartView::saveSettings()
{
    logStep("ZChart::QFT::ZQFTChartView::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_settings"));
    if (!settings)
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    settings->setValue(SCAN_CHANNEL_KEY, _scan_channel);
    for (int i = 0; i < CURVE_COUNT; ++i) {
        const QtCharts::QLineSeries* series = getLimitSeries(ELimitCurve(i));
        // A curve that is not loaded is saved as an empty array.
        writeCurve(*settings, CURVE_KEYS[i], series ? series->pointsVector() : QVector<QPointF>());
    }
}

void ZQFTChartView::restoreSettings()
{
    logStep("ZChart::QFT::ZQFTChartView::restoreSettings", QtInfoMsg);
    // Reads from a copy; nothing is written back.
    ZCore::ZSettings copy;
    if (!Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    quint64 stored = LAST_CHANNEL;
    // An unreadable channel falls back to the last channel.
    if (!Abstract::readUnsigned(copy.value(SCAN_CHANNEL_KEY), std::numeric_limits<quint64>::max(), stored))
        stored = LAST_CHANNEL;
    const quint16 channel = quint16(qMin<quint64>(stored, LAST_CHANNEL));
    // Retitling and redrawing happen only when the channel actually changes.
    if (channel != _scan_channel) {
        _scan_channel = channel;
        if (_chart)
            _chart->setTitle(channelName(_scan_channel));
        slotGotScanChannelData();
    }

    // Missing bounds fall back to -1 and 0.
    const float y_min = Abstract::readFloat(copy.value(Y_MIN_KEY), FALLBACK_Y_MIN);
    const float y_max = Abstract::readFloat(copy.value(Y_MAX_KEY), FALLBACK_Y_MAX);
    if (_axis_y)
        _axis_y->setRange(double(y_min), double(y_max));

    // Each curve is rebuilt from settings, or left alone if resources are not loaded.
    for (int i = 0; i < CURVE_COUNT; ++i)
        setLimitCurve(i, readCurve(copy, CURVE_KEYS[i]));
}

} // namespace ZChart::QFT
