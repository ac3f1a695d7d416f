/*
 * Draws the two-port calibration line by appending coloured fragments. The factory case writes one
 * word; otherwise the reflection letters come first, then "+" and "T" when a through calibration
 * exists, each coloured by its range's match state.
 */
#include "ui/components/HX/HXCalibIndicator.h"

#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

using ZData::HX::CAL::EHXCalibrationType;

HXCalibIndicator::HXCalibIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds,
                                   ::MainWindow* parent)
    : ACalibIndicator(parent), _hx_calib(hx_calib), _hx_ds(hx_ds)
{
    bindCalibration(QStringLiteral("hx"), _hx_calib, _hx_ds);
}

void HXCalibIndicator::updateText()
{
    ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr;
    clearText();
    // Missing calibration data counts as the factory type, so a null service or null data takes
    // the first branch.
    const quint8 type = data ? data->getCalibrationType() : quint8(EHXCalibrationType::FACTORY);
    if (!data || type == EHXCalibrationType::FACTORY) {
        // Without a factory calibration of its own (or after a failed read of it) nothing corrects.
        const bool no_calibration =
            ZData::MDevice::instance().deviceInfo().type_code == quint16(ZData::EDeviceTypes::VNA_QF) ||
            (data && data->getRange(0).isEmpty() && data->getRange(1).isEmpty());
        //% "No calibration"
        const char* no_data = QT_TRID_NOOP("wb_calib_no_data");
        //% "Factory"
        const char* factory = QT_TRID_NOOP("wb_calib_factory");
        // A VNA_QF instrument, or data whose ranges 0 and 1 are both empty, gets "No calibration";
        // any other factory case gets "Factory".
        appendText(qtTrId(no_calibration ? no_data : factory), _same_range_color);
        return;
    }
    const QColor reflection =
        colorForMatchState(data->getRangeForType(EHXCalibrationType::BASIC).getMatchState());
    // A through-only calibration skips the reflection letters, so for type THROUGH the line is
    // just "T".
    if (type != EHXCalibrationType::THROUGH)
        appendReflectionStandards(type, reflection);
    if (!data->hasCalibrationType(EHXCalibrationType::THROUGH))
        return;
    const QColor transmission =
        colorForMatchState(data->getRangeForType(EHXCalibrationType::THROUGH).getMatchState());
    // The "+" is written only when reflection letters come before it.
    if (type != EHXCalibrationType::THROUGH)
        appendText(QStringLiteral("+"), _same_range_color);
    appendText(QStringLiteral("T"), transmission);
}

} // namespace Ui::Components::HX
