/*
 * Reads old headerless calibration files by handing the stream to the shared body reader after the
 * common stream setup. Writing is passed to the shared refusal.
 */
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
    return readBody(in, device_id);
}

} // namespace ZData::TQ::CAL::Formats
