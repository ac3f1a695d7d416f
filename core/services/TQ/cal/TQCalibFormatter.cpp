/*
 * Links the calibration service to its file formats. The constructor registers the current and the
 * old binary format under their suffixes. Reading passes the path and the connected instrument's
 * identifier to the shared reader. Writing saves the active calibration together with the file
 * path of the loaded kit.
 */
#include "core/services/TQ/cal/TQCalibFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibFormatStratBin.h"
#include "core/services/TQ/cal/TQCalibFormatStratOldBin.h"

namespace ZData::TQ::CAL {

TQCalibFormatter::TQCalibFormatter(ITQCalibHost* tq_calib) : _tq_calib(tq_calib)
{
    Z_ASSERT((tq_calib) != nullptr);
    addFormatStrat(QStringLiteral("cbinx"), std::make_unique<Formats::TQCalibFormatStratBin>());
    addFormatStrat(QStringLiteral("cbin"), std::make_unique<Formats::TQCalibFormatStratOldBin>());
}

std::unique_ptr<TQCalibData> TQCalibFormatter::readCalibData(const QString& path) const
{
    if (_tq_calib == nullptr)
        return nullptr;
    return readSourced(path, _tq_calib->getConnectedDeviceId());
}

bool TQCalibFormatter::writeCalibData(const QString& path) const
{
    if (_tq_calib == nullptr)
        return false;
    const TQCalibAdjust* adjust = _tq_calib->getCalibAdjust();
    // When no kit is loaded, the file is written with an empty kit name.
    const TTQCalibStandards* kit =
        adjust != nullptr && adjust->isStandardsLoaded() ? adjust->getStandards() : nullptr;
    return writeNamingKit(path, _tq_calib->getCalibData(), kit != nullptr ? kit->file_path : QString(),
                          _tq_calib->getConnectedDeviceId());
}

} // namespace ZData::TQ::CAL
