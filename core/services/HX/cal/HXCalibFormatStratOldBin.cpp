/*
 * Reads the old ".cbin" file as a bare stream: the instrument identifier, then the body, parsed as
 * version 1.0.0 because the file carries no version. Writing this format is refused.
 */
#include "core/services/HX/cal/HXCalibFormatStratOldBin.h"

namespace ZData::HX::CAL::Formats {

bool HXCalibFormatStratOldBin::write(QIODevice&, const HXCalibData&, const QString&)
{
    // Chosen only for the exact suffix.
    return refuseOldFormatWrite();
}

std::unique_ptr<HXCalibData> HXCalibFormatStratOldBin::read(QIODevice& device, const QString& device_id)
{
    QDataStream in(&device);
    prepareStream(in);
    QString file_device_id;
    in >> file_device_id;
    std::unique_ptr<HXCalibData> data = readBody(in, file_device_id, device_id, ZCore::TVersion{1, 0, 0});
    // A body that parsed is still rejected unless checkComplete accepts the stream after it.
    if (data == nullptr || !checkComplete(in))
        return nullptr;
    return data;
}

} // namespace ZData::HX::CAL::Formats
