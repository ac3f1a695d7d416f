/*
 * Specialises the shared scan page for the reflectometer. initDependencies fetches three services
 * for device class VNA_TQ: the calibration, the data scan and the device parameters. The two
 * create methods hand those services to the reflectometer's status-bar indicators. The two
 * accessors cast the base class's stored indicator pointers back to the reflectometer types.
 * loadConnections adds one link ahead of the base's own links: a change to the data scan's
 * post-processing, which is passed on to the base as a plain number.
 */
#include "ui/controllers/TQ/PCTQScan.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "ui/components/TQ/TQProcessIndicator.h"
#include "ui/components/TQ/TQScanParamsIndicator.h"
#include "ui/forms/MainWindow.h"

namespace Controller::TQ {

PCTQScan::PCTQScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgScanController(parent, target_page, page_header_tr_id, QStringLiteral("tq"))
{
    _tag = QStringLiteral("PCTQScan");
}

PCTQScan::~PCTQScan() = default;

QString PCTQScan::qualifiedName() const
{
    return QStringLiteral("Controller::TQ::PCTQScan");
}

void PCTQScan::initDependencies()
{
    logStep("initDependencies");
    takeServices(ZData::EDeviceClasses::VNA_TQ, _tq_calib, _tq_ds, _tq_dp);
}

Ui::Components::TQ::TQScanParamsIndicator* PCTQScan::scanParamsIndicator() const
{
    // The static_cast holds only because createScanParamsIndicator is what built the stored
    // indicator.
    return static_cast<Ui::Components::TQ::TQScanParamsIndicator*>(_scan_params_indicator);
}

Ui::Components::TQ::TQProcessIndicator* PCTQScan::processIndicator() const
{
    return static_cast<Ui::Components::TQ::TQProcessIndicator*>(_process_indicator);
}

bool PCTQScan::loadConnections()
{
    // The link is made only when the data scan was found; the base connections are made either
    // way.
    if (_tq_ds)
        _connections << connect(_tq_ds, &ZData::TQ::STQDataScan::signalChangedPostProcess, this,
                                &PCTQScan::slotScanChangedPostProcess);
    return APgScanController::loadConnections();
}

Ui::Components::AScanParamsIndicator* PCTQScan::createScanParamsIndicator()
{
    return new Ui::Components::TQ::TQScanParamsIndicator(_tq_calib, _tq_ds, _tq_dp, _parent);
}

Ui::Components::AProcessIndicator* PCTQScan::createProcessIndicator()
{
    return new Ui::Components::TQ::TQProcessIndicator(_tq_calib, _tq_ds, _parent);
}

void PCTQScan::slotScanChangedPostProcess(ZData::TQ::ETQScanPP changing_pp)
{
    // The enum is passed on as quint16, so the base class never needs ETQScanPP.
    postProcessChanged(quint16(changing_pp));
}

void PCTQScan::useCWMode(bool enabled)
{
    // Needs _tq_ds to have been set by initDependencies.
    _tq_ds->setUseCWMode(enabled);
}

} // namespace Controller::TQ
