/*
 * Wires the shared sweep chart view to the reflectometer: finds the calibration, data scan and
 * trace services, builds the mark processor, connects the live sweep and configuration signals,
 * and supplies the chart type rules, the X axis units and the point frequencies. The live sweep is
 * taken whole from the data scan service. Series index 0 is the live sweep and index n is stored
 * trace n-1.
 */
#include "charts/TQ/ZTQChartView.h"

#include "charts/TQ/ETQChartTargetUnits.h"
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/TQChartAxesTransformer.h"
#include "charts/TQ/TQChartScanDataProcessor.h"
#include "charts/TQ/TQDataMarkProcessor.h"
#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/TQTraceDataCache.h"
#include "charts/TQ/TQTraceSeriesStore.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/TQ/marks/ZTQMarksTable.h"
#include "charts/abstract/TSweepChartViewImpl.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/trm/STQTraces.h"

#include <QtCharts/QChart>
#include <algorithm>

namespace ZChart::TQ {

namespace {

using T = ETQChartType;

constexpr quint16 DEFAULT_CHART_TYPE = quint16(T::LOG_MAG);

// The first placement of any reflectometer view is logged at info level, later ones at debug level.
bool first_arrange_logged = false;

} // namespace

ZTQChartView::ZTQChartView(QWidget* parent) : TSweepChartView(parent)
{
    // Called by qualified name, so the reflectometer versions run from the constructor.
    ZTQChartView::setupView();
    ZTQChartView::initDependencies();
}

ZTQChartView::~ZTQChartView()
{
    // The trace series leave the chart while it still exists.
    removeTraceSeries();
}

QString ZTQChartView::tag() const
{
    // A view not yet placed in the grid has no corner; its number keeps the printer from warning.
    return QStringLiteral("ZTQChartView [ %1 ]")
        .arg(_chart_arrange < 0 ? QString::number(_chart_arrange)
                                : EnumPrinter::toString(ZCommon::EChartArrangeCorners(_chart_arrange)));
}

void ZTQChartView::initDependencies()
{
    _tq_calib = PresetServices::calibration();
    Z_ASSERT((_tq_calib) != nullptr);
    _data_scan = PresetServices::dataScan();
    // A missing data scan or traces service is reported, and construction goes on with a null
    // pointer.
    if (!_data_scan)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, "(_tq_ds) != nullptr");
    _traces = PresetServices::traces();
    if (!_traces)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, "(_tq_traces) != nullptr");
    makeProcessors();
    // The mark processor takes this view as its host. Its initFactoryMethods fetches the data scan
    // service and registers the mark types.
    _mark_processor = std::make_unique<TQDataMarkProcessor>(this);
    _mark_processor->initFactoryMethods();
}

void ZTQChartView::setChartArrange(qint32 corner)
{
    arrangeLogged(corner, first_arrange_logged);
}

QMetaObject::Connection ZTQChartView::connectScanData()
{
    return connect(_data_scan, &ZData::TQ::STQDataScan::signalProcessedScanChannelData, this,
                   &ZTQChartView::slotGotScanChannelData);
}

void ZTQChartView::connectModeActive(QList<QMetaObject::Connection>& connections)
{
    connections << connect(_data_scan, &ZData::TQ::STQDataScan::signalClearedBufferData, this,
                           &ZTQChartView::slotScanClearedBufferData);
    // The configuration signal is connected only when a configuration exists. Each connection is
    // appended for the caller to keep.
    if (_config)
        connections << connect(_config.get(), &ZTQChartConfig::signalConfigChanged, this,
                               &ZTQChartView::slotConfigChanged);
}

bool ZTQChartView::takeScanPoints(QVector<ZData::TScanPoint>& out)
{
    // Returns false, with out untouched, when there is no service or no sweep yet.
    if (!_data_scan || !_data_scan->hasScanData())
        return false;
    const int count = _data_scan->getProcessedDataSize();
    // The whole sweep is shared with the service's buffer, not copied.
    _data_scan->getScanData(0, uint(qMax(0, count)), out);
    return true;
}

bool ZTQChartView::isOfferedType(quint16 type) const
{
    // Every number from 0 to 10 is offered, so only a value of 11 or more fails. The warning gives
    // the type's name when isValidType accepts the value, and its number otherwise.
    const std::vector<T> offered = ZTQChartConfig::getChartTypes();
    if (std::find(offered.begin(), offered.end(), T(type)) != offered.end())
        return true;
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> somehow managed to set incorrect chart type '%1'")
                                .arg(isValidType(type) ? typeName(type) : QString::number(type)));
    return false;
}

quint16 ZTQChartView::zeroSpanType() const
{
    // The first offered type, SMITH.
    return quint16(ZTQChartConfig::getChartTypes().front());
}

quint16 ZTQChartView::defaultChartType() const
{
    return DEFAULT_CHART_TYPE;
}

int ZTQChartView::initialXTicks() const
{
    // Six X ticks until a configuration exists.
    return _config ? _config->getXTicks() : 6;
}

void ZTQChartView::updateTitle()
{
    const quint16 type = getChartType();
    // No title is set before the chart exists or for a type that isValidType rejects.
    if (chart() && isValidType(type))
        chart()->setTitle(typeName(type));
}

quint16 ZTQChartView::getChartTargetUnits() const
{
    // Any chart but DTF, or DTF without a configuration, gives MHz. DTF gives METERS (2) in the
    // DISTANCE domain and NANOSECONDS (1) in TIME.
    if (getChartType() != quint16(T::DTF) || !_config || !_config->getDTFConfig())
        return quint16(ETQChartTargetUnits::MEGAHERTZ);
    return _config->getDTFConfig()->getDomain() == quint16(ETQDTFDomain::DISTANCE)
               ? quint16(ETQChartTargetUnits::METERS)
               : quint16(ETQChartTargetUnits::NANOSECONDS);
}

double ZTQChartView::frequencyAtIndex(quint16 series_idx, int point_idx) const
{
    if (series_idx == 0)
        return _data_scan ? _data_scan->getScanPoint(point_idx).frequency / 1e6 : 0.0;
    // Series n shows stored trace n-1.
    const TQTraceDataCache* cache = getTraceCache(series_idx - 1);
    const ZData::TQ::TrM::TQTraceData* trace_data = cache ? cache->getTraceData() : nullptr;
    Z_ASSERT((trace_data) != nullptr);
    if (!trace_data || trace_data->isEmpty())
        return 0.0;
    const QVector<ZData::TScanPoint>& points = trace_data->getData();
    // The index is clamped to the trace, e.g. 300 on a 201-point trace reads point 200, and -5
    // reads point 0.
    return points[qBound(0, point_idx, points.size() - 1)].frequency / 1e6;
}

bool ZTQChartView::selectMarkObject(QGraphicsObject* object)
{
    // False when there is no marks store yet or the store does not select the object.
    return _marks_store && _marks_store->selectMarkItem(object);
}

} // namespace ZChart::TQ

// Explicit instantiation compiles the shared view's template code for the reflectometer traits in
// this file.
template class ZChart::Abstract::TSweepChartView<ZChart::TQ::TQChartViewTraits>;
