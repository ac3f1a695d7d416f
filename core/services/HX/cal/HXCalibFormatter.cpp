#include "core/services/HX/cal/HXCalibFormatter.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibFormatStratBin.h"
#include "core/services/HX/cal/HXCalibFormatStratOldBin.h"

#include <QFileInfo>

namespace ZData::HX::CAL {

HXCalibFormatter::HXCalibFormatter(IHXCalibFileHost* hx_calib) : _hx_calib(hx_calib)
{
    Z_ASSERT((_hx_calib) != nullptr);
    addFormatStrat(QStringLiteral("cbinx"), std::make_unique<Formats::HXCalibFormatStratBin>());
    addFormatStrat(QStringLiteral("cbin"), std::make_unique<Formats::HXCalibFormatStratOldBin>());
}

std::unique_ptr<HXCalibData> HXCalibFormatter::read(const QString& path) const
{
    if (_hx_calib == nullptr)
        return nullptr;
    std::unique_ptr<HXCalibData> data = readFile(path, _hx_calib->getConnectedDeviceId());
    if (data != nullptr)
        data->setSourceFile(path);
    return data;
}

bool HXCalibFormatter::write(const QString& path) const
{
    if (_hx_calib == nullptr)
        return false;
    HXCalibData* data = _hx_calib->getCalibData();
    Z_ASSERT((data) != nullptr);
    if (data == nullptr)
        return false;
    // completeBaseName: a kit "ref.v2.yaml" is found again as "ref.v2".
    const HXCalibAdjust* adjust = _hx_calib->getCalibAdjust();
    const THXCalibStandards* kit = adjust != nullptr ? adjust->getStandards() : nullptr;
    data->setStandardsFilePath(kit != nullptr ? QFileInfo(kit->file_path).completeBaseName() : QString());
    return writeFile(path, *data, _hx_calib->getConnectedDeviceId());
}

} // namespace ZData::HX::CAL
