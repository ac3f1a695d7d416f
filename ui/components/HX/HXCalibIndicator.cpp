#include "ui/components/HX/HXCalibIndicator.h"

#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

namespace {

using ZData::HX::CAL::EHXCalibrationType;

struct Letter {
    EHXCalibrationType type;
    const char* text;
};
// Reflection standards in the order they are shown.
constexpr Letter REFLECTION_LETTERS[] = {
    {EHXCalibrationType::SHORT, "S"}, {EHXCalibrationType::OPEN, "O"}, {EHXCalibrationType::LOAD, "L"}};

} // namespace

HXCalibIndicator::HXCalibIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds,
                                   ::MainWindow* parent)
    : ACalibIndicator(parent), _hx_calib(hx_calib), _hx_ds(hx_ds)
{
    Z_ASSERT((_hx_calib) != nullptr);
    Z_ASSERT((_hx_ds) != nullptr);
    Z_ASSERT((_parent) != nullptr);
    Z_ASSERT((_ui) != nullptr);
    initUi();
    if (_hx_calib)
        connect(_hx_calib, &ZData::HX::SHXCalibration::signalUpdatedRangeMatches, this,
                &HXCalibIndicator::updateText);
}

void HXCalibIndicator::updateText()
{
    ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr;
    clearText();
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
        appendText(qtTrId(no_calibration ? no_data : factory), _same_range_color);
        return;
    }
    const QColor reflection =
        colorForMatchState(data->getRangeForType(EHXCalibrationType::BASIC).getMatchState());
    if (type != EHXCalibrationType::THROUGH) {
        for (const Letter& letter : REFLECTION_LETTERS)
            if (data->hasCalibrationType(letter.type))
                appendText(QLatin1String(letter.text), reflection);
    }
    if (!data->hasCalibrationType(EHXCalibrationType::THROUGH))
        return;
    const QColor transmission =
        colorForMatchState(data->getRangeForType(EHXCalibrationType::THROUGH).getMatchState());
    if (type != EHXCalibrationType::THROUGH)
        appendText(QStringLiteral("+"), _same_range_color);
    appendText(QStringLiteral("T"), transmission);
}

} // namespace Ui::Components::HX
