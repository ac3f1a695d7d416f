/*
 * Binds the two format strategies to their suffixes and feeds them from the host. A read is
 * checked against the connected instrument's identifier; a write takes the host's active
 * calibration, the path of the loaded kit and that identifier.
 */
#include "core/services/HX/cal/HXCalibFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibFormatStratBin.h"
#include "core/services/HX/cal/HXCalibFormatStratOldBin.h"

namespace ZData::HX::CAL {

HXCalibFormatter::HXCalibFormatter(IHXCalibFileHost* hx_calib) : _hx_calib(hx_calib)
{
    Z_ASSERT((_hx_calib) != nullptr);
    addFormatStrat(QStringLiteral("cbinx"), std::make_unique<Formats::HXCalibFormatStratBin>());
    // The old format is registered only for reading: its write refuses.
    addFormatStrat(QStringLiteral("cbin"), std::make_unique<Formats::HXCalibFormatStratOldBin>());
}

std::unique_ptr<HXCalibData> HXCalibFormatter::read(const QString& path) const
{
    if (_hx_calib == nullptr)
        return nullptr;
    return readSourced(path, _hx_calib->getConnectedDeviceId());
}

bool HXCalibFormatter::write(const QString& path) const
{
    if (_hx_calib == nullptr)
        return false;
    const HXCalibAdjust* adjust = _hx_calib->getCalibAdjust();
    // With no adjust holder or no loaded kit, an empty kit path is written.
    const THXCalibStandards* kit = adjust != nullptr ? adjust->getStandards() : nullptr;
    return writeNamingKit(path, _hx_calib->getCalibData(), kit != nullptr ? kit->file_path : QString(),
                          _hx_calib->getConnectedDeviceId());
}

} // namespace ZData::HX::CAL
