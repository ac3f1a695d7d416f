#include "charts/HX/ZHXChartView.h"

#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartConfig.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"

#include <QFont>
#include <QGraphicsLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace ZChart::HX {

namespace {

constexpr int TITLE_PIXEL_SIZE = 18;
constexpr int AXIS_TITLE_PIXEL_SIZE = 16;
constexpr int X_TICKS = 5;
constexpr int Y_TICKS = 7;

// The first placement of any two-port view is logged at info level, later ones at debug level.
bool first_arrange_logged = false;

} // namespace

ZHXChartView::ZHXChartView(QWidget* parent) : Abstract::AChartView(parent)
{
    ZHXChartView::setupView();
    ZHXChartView::initDependencies();
}

ZHXChartView::~ZHXChartView() = default;

QString ZHXChartView::tag() const
{
    return QStringLiteral("ZHXChartView [ %1 ]")
        .arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(_chart_arrange)));
}

void ZHXChartView::setupView()
{
    AChartView::setupView();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void ZHXChartView::initDependencies()
{
    _hx_calib = PresetServices::calibration();
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_traces = PresetServices::traces();
    Z_ASSERT((_hx_traces) != nullptr);

    _axes_transformer = std::make_unique<HXChartAxesTransformer>(this);
    _mark_processor = std::make_unique<HXDataMarkProcessor>(this);
    _scan_processor = std::make_unique<HXChartScanDataProcessor>(this);
    _axes_transformer->initFactoryMethods();
    _mark_processor->initFactoryMethods();
    _scan_processor->initFactoryMethods();
}

void ZHXChartView::loadResources()
{
    _config = std::make_unique<ZHXChartConfig>();
}

void ZHXChartView::unloadResources()
{
    _config.reset();
    _img_scale = QSizeF(1.0, 1.0);
}

void ZHXChartView::setChartArrange(qint32 corner)
{
    const QString corner_name = EnumPrinter::toString(ZCommon::EChartArrangeCorners(corner));
    if (!first_arrange_logged) {
        first_arrange_logged = true;
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> first setChartArrange(%1)").arg(corner_name));
    } else {
        ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> setChartArrange(%1)").arg(corner_name));
    }
    _chart_arrange = corner;
}

qint32 ZHXChartView::getChartArrange() const
{
    return _chart_arrange;
}

quint16 ZHXChartView::getChartType() const
{
    return _config ? _config->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
}

void ZHXChartView::createChart()
{
    if (!_chart) {
        _chart = new QtCharts::QChart();
        // The view hands back the chart it was built with; nothing else refers to it.
        QtCharts::QChart* const initial = chart();
        setChart(_chart);
        if (initial != _chart)
            delete initial;
    }
    _chart->setTheme(QtCharts::QChart::ChartThemeDark);
    _chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    _chart->layout()->setContentsMargins(0, 0, 0, 0);
    _chart->setBackgroundRoundness(0);
    QFont title_font = _chart->titleFont();
    title_font.setPixelSize(TITLE_PIXEL_SIZE);
    _chart->setTitleFont(title_font);

    _scan_series = new QtCharts::QLineSeries();
    _chart->legend()->hide();
    _chart->addSeries(_scan_series);

    _axis_x = new QtCharts::QValueAxis();
    _axis_y = new QtCharts::QValueAxis();
    for (QtCharts::QValueAxis* axis : {_axis_x, _axis_y}) {
        QFont font = axis->titleFont();
        font.setPixelSize(AXIS_TITLE_PIXEL_SIZE);
        axis->setTitleFont(font);
    }
    _axis_x->setTickCount(X_TICKS);
    _axis_y->setTickCount(Y_TICKS);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    _scan_series->attachAxis(_axis_x);
    _scan_series->attachAxis(_axis_y);
}

void ZHXChartView::destroyChart()
{
    if (!_chart)
        return;
    if (_scan_series) {
        _chart->removeSeries(_scan_series);
        delete _scan_series;
        _scan_series = nullptr;
    }
    for (QtCharts::QValueAxis** axis : {&_axis_x, &_axis_y}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

} // namespace ZChart::HX
