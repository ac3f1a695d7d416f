/*
 * Shows the KMO calibration state as a one-line label. It shows the through text when the
 * calibration is applied to the scan, the no-data text when the generator is in S21 mode without
 * it, and an empty text otherwise. Calibration, post-process, generator-mode, link-close and
 * language signals all call refresh, which recomputes the text from the services.
 */
#include "ui/components/KMO/KMOCalibIndicator.h"

#include "core/common/modules/UI.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/EKMOScanPP.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/components/ACalibIndicator.h"
#include "ui/components/ModeAssert.h"

namespace Ui::Components::KMO {

using ZData::KMO::SKMOCalibration;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanGenerator;

KMOCalibIndicator::KMOCalibIndicator(SKMOCalibration* kmo_calib, SKMODataScan* kmo_ds, QWidget* parent)
    : QLabel(parent), _kmo_calib(kmo_calib), _kmo_ds(kmo_ds)
{
    const QString mode = QStringLiteral("kmo");
    assertModeMember(_kmo_calib, mode, "calib");
    assertModeMember(_kmo_ds, mode, "ds");
    // Uses the same font as the ACalibIndicator lines.
    setFont(ACalibIndicator::lineFont());
    setContentsMargins(5, 0, 5, 0);
    ZCore::UtilityModules::UI::prependTextColor(this, QColor(Qt::white));
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &KMOCalibIndicator::refresh);
    if (_kmo_calib) {
        connect(_kmo_calib, &SKMOCalibration::signalStartedCalibration, this, &KMOCalibIndicator::refresh);
        connect(_kmo_calib, &SKMOCalibration::signalFinishedCalibration, this, &KMOCalibIndicator::refresh);
        connect(_kmo_calib, &SKMOCalibration::signalDroppedCalibration, this, &KMOCalibIndicator::refresh);
    }
    if (_kmo_ds) {
        connect(_kmo_ds, &SKMODataScan::signalChangedPostProcess, this, &KMOCalibIndicator::refresh);
        // The generator comes only from the data scan, so without a data scan no mode signal is
        // connected.
        _generator = _kmo_ds->getScanGenerator();
    }
    if (_generator)
        connect(_generator, &KMOScanGenerator::signalModeChanged, this, &KMOCalibIndicator::refresh);
    // Queued: the calibration service clears its table on the same announcement.
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalLinkClosed, this, &KMOCalibIndicator::refresh,
            Qt::QueuedConnection);
    refresh();
}

bool KMOCalibIndicator::isThroughApplied() const
{
    const quint16 step = quint16(ZData::KMO::EKMOScanPP::PS_CALIBRATION);
    // True only when both services exist, the calibration reports calibrated and the post-process
    // mask has the PS_CALIBRATION bit set.
    return _kmo_calib && _kmo_ds && _kmo_calib->isCalibrated() && (_kmo_ds->getPostProcess() & step) != 0;
}

void KMOCalibIndicator::refresh()
{
    QString text;
    if (isThroughApplied())
        text = qtTrId("wb_pgen_do_through");
    else if (_generator && _generator->getMode() == KMOScanGenerator::MODE_S21)
        text = qtTrId("wb_calib_no_data");
    // An empty string clears any earlier text.
    setText(text);
}

} // namespace Ui::Components::KMO
