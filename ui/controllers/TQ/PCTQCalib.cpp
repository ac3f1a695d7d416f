/*
 * Puts the shared calibration page on the reflectometer services. initDependencies fetches
 * calibration, data scan and device parameters for VNA_TQ. createCalibIndicator builds the
 * indicator from the calibration and data scan, so it must run after initDependencies, or it gets
 * null services.
 */
#include "ui/controllers/TQ/PCTQCalib.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/ETQCalibrationType.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/cal/TQCalibStore.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"
#include "ui/components/TQ/TQCalibIndicator.h"
#include "ui/controllers/abstract/TCalibPageServices.h"
#include "ui/forms/MainWindow.h"

namespace Controller::TQ {

PCTQCalib::PCTQCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgCalibController(parent, target_page, page_header_tr_id, QStringLiteral("tq"))
{
    // Replaces the tag set by the base constructor.
    _tag = QStringLiteral("PCTQCalib");
}

PCTQCalib::~PCTQCalib() = default;

QString PCTQCalib::qualifiedName() const
{
    return QStringLiteral("Controller::TQ::PCTQCalib");
}

void PCTQCalib::initDependencies()
{
    logStep("initDependencies");
    using Services =
        Abstract::TCalibPageServices<ZData::TQ::STQCalibration, ZData::TQ::CAL::ETQCalibrationType>;
    // Fills all three service pointers in a single call.
    takeServices<Services>(ZData::EDeviceClasses::VNA_TQ, _tq_calib, _tq_ds, _tq_dp);
}

Ui::Components::TQ::TQCalibIndicator* PCTQCalib::calibIndicator() const
{
    // The cast holds only while the indicator was made by createCalibIndicator.
    return static_cast<Ui::Components::TQ::TQCalibIndicator*>(_calib_indicator);
}

Ui::Components::ACalibIndicator* PCTQCalib::createCalibIndicator()
{
    return new Ui::Components::TQ::TQCalibIndicator(_tq_calib, _tq_ds, _parent);
}

} // namespace Controller::TQ
