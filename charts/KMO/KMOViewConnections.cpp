/*
 * Connects a spectrum chart view to the spectrum services and returns every connection made, so
 * the caller can drop them together. traces wires the traces service and its store's load, removal
 * and clear signals. active wires the data scan, the scan range the view targets, the view's
 * configuration and chart, and the generator and calibration signals depending on the view's
 * arrangement index. Services that are missing are skipped, which shortens the list.
 */
#include "charts/KMO/KMOViewConnections.h"

#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/ZAssert.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include <QtCharts/QChart>

namespace ZChart::KMO::KMOViewConnections {

QList<QMetaObject::Connection> traces(ZKMOChartView* view, ZData::KMO::SKMOTraces* traces)
{
    QList<QMetaObject::Connection> connections;
    // Without a traces service nothing is connected and the list is empty.
    if (!traces)
        return connections;
    connections << QObject::connect(traces, &ZData::Abstract::ASStoredTraces::signalRestoringSettings, view,
                                    &ZKMOChartView::slotTracesRestoringSettings);
    using Store = ZData::KMO::TrM::KMOTracesStore;
    Store* traces_store = traces->getTracesStore();
    // A null store is asserted and then skipped; the settings connection made above stays in the
    // list.
    Z_ASSERT((traces_store) != nullptr);
    if (traces_store) {
        connections << QObject::connect(traces_store, &Store::signalLoadedTrace, view,
                                        &ZKMOChartView::slotLoadedTrace);
        connections << QObject::connect(traces_store, &Store::signalLoadedTraceHolder, view,
                                        &ZKMOChartView::slotLoadedTraceHolder);
        connections << QObject::connect(traces_store, &Store::signalRemovingTrace, view,
                                        &ZKMOChartView::slotRemovingTrace);
        // The removed-holder signal goes to the view's removing-holder slot.
        connections << QObject::connect(traces_store, &Store::signalRemovedTraceHolder, view,
                                        &ZKMOChartView::slotRemovingTraceHolder);
        connections << QObject::connect(traces_store, &Store::signalClearedTraces, view,
                                        &ZKMOChartView::slotClearedTraces);
    }
    return connections;
}

QList<QMetaObject::Connection> active(ZKMOChartView* view, ZData::KMO::SKMODataScan* data_scan,
                                      ZData::KMO::SKMOCalibration* calibration,
                                      const std::function<void()>& range_changed)
{
    QList<QMetaObject::Connection> connections;
    if (data_scan) {
        using DS = ZData::KMO::SKMODataScan;
        connections << QObject::connect(data_scan, &DS::signalProcessedScanRangeData, view,
                                        &ZKMOChartView::slotProcessedScanRangeData);
        connections << QObject::connect(data_scan, &DS::signalClearedBuffersData, view,
                                        &ZKMOChartView::slotScanClearedBuffersData);
        connections << QObject::connect(data_scan, &DS::signalProcessedLastRangeSlice, view,
                                        &ZKMOChartView::slotScanProcessedLastSlice);
        // The range is fetched for the view's target scan range, so only changes to that range
        // reach this view.
        auto* scan_range = data_scan->getRangeSliced(view->getTargetScanRange());
        Z_ASSERT((scan_range) != nullptr);
        if (scan_range) {
            connections << QObject::connect(scan_range, &ZData::DS::ARangeSliced::signalRangeChanged, view,
                                            &ZKMOChartView::slotRangeChanged);
            // The same signal also reaches range_changed; Qt calls the slots in the order they
            // were connected, so the view's own slot runs first.
            connections << QObject::connect(scan_range, &ZData::DS::ARangeSliced::signalRangeChanged, view,
                                            range_changed);
        }
    }
    // A view without a configuration or chart skips that connection.
    if (ZKMOChartConfig* config = view->getConfig())
        connections << QObject::connect(config, &ZKMOChartConfig::signalConfigChanged, view,
                                        &ZKMOChartView::slotConfigChanged);
    if (QtCharts::QChart* chart = view->traceChart())
        connections << QObject::connect(chart, &QtCharts::QChart::plotAreaChanged, view,
                                        &ZKMOChartView::slotPlotAreaChanged);
    // Without a data scan there is no generator, which sends arrangement 0 to the assertion below.
    auto* scan_generator = data_scan ? data_scan->getScanGenerator() : nullptr;
    // The generator's axes and the calibration concern the first range only; every view's title follows
    // the mode, since a language load titles them all from the mode in force.
    if (view->getChartArrange() == 0) {
        // For arrangement 0 a generator is expected: it is asserted, then skipped when it is
        // missing.
        Z_ASSERT((scan_generator) != nullptr);
        if (scan_generator)
            connections << QObject::connect(scan_generator,
                                            &ZData::KMO::DS::KMOScanGenerator::signalModeChanged, view,
                                            &ZKMOChartView::slotScanGeneratorModeChanged);
        // A dropped through leaves the view as its removal does.
        if (calibration) {
            // Finished and dropped calibrations both reach slotFinishedCalibration, so the view
            // handles a drop the same way as a finished calibration.
            connections << QObject::connect(calibration,
                                            &ZData::Abstract::ASCalibration::signalFinishedCalibration, view,
                                            &ZKMOChartView::slotFinishedCalibration);
            connections << QObject::connect(calibration,
                                            &ZData::KMO::SKMOCalibration::signalDroppedCalibration, view,
                                            &ZKMOChartView::slotFinishedCalibration);
        }
    } else if (scan_generator) {
        // Other arrangements only retitle on a mode change, and they skip a missing generator
        // without asserting.
        connections << QObject::connect(scan_generator, &ZData::KMO::DS::KMOScanGenerator::signalModeChanged,
                                        view, &ZKMOChartView::slotGeneratorModeTitle);
    }
    return connections;
}

} // namespace ZChart::KMO::KMOViewConnections
