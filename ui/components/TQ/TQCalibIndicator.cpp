/*
 * Shows the TQ calibration state as text: the constructor binds the indicator to the calibration
 * and scan services under the key "tq", and updateText rebuilds the line from the current
 * calibration data.
 */
#include "ui/components/TQ/TQCalibIndicator.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"

namespace Ui::Components::TQ {

TQCalibIndicator::TQCalibIndicator(ZData::TQ::STQCalibration* tq_calib, ZData::TQ::STQDataScan* tq_ds,
                                   ::MainWindow* parent)
    : ACalibIndicator(parent), _tq_calib(tq_calib), _tq_ds(tq_ds)
{
    bindCalibration(QStringLiteral("tq"), _tq_calib, _tq_ds);
}

void TQCalibIndicator::updateText()
{
    const ZData::TQ::CAL::TQCalibData* data = _tq_calib ? _tq_calib->getCalibData() : nullptr;
    clearText();
    // No service or no data counts as factory, so data is non-null past the early return.
    const quint8 type = data ? data->getCalibrationType() : quint8(ZData::TQ::CAL::FACTORY);
    if (type == ZData::TQ::CAL::FACTORY) {
        //% "Factory"
        appendText(qtTrId(QT_TRID_NOOP("wb_calib_factory")), _same_range_color);
        return;
    }
    appendReflectionStandards(type, colorForMatchState(data->getRange().getMatchState()));
}

} // namespace Ui::Components::TQ
