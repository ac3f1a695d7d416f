#include "core/services/TQ/cal/TQCalibFormatStratOldBin.h"

namespace ZData::TQ::CAL::Formats {

bool TQCalibFormatStratOldBin::write(QIODevice&, const TQCalibData&, const QString&)
{
    // Chosen only for the exact suffix.
    return refuseOldFormatWrite();
}

std::unique_ptr<TQCalibData> TQCalibFormatStratOldBin::read(QIODevice& device, const QString& device_id)
{
    QDataStream in(&device);
    prepareStream(in);
    std::unique_ptr<TQCalibData> data = readBody(in, device_id);
    if (data == nullptr || !checkEnd(in))
        return nullptr;
    return data;
}

} // namespace ZData::TQ::CAL::Formats
