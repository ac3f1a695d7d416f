#include "core/services/TQ/cal/TQCalibFormatStratBin.h"

#include "core/common/EDeviceClasses.h"

namespace ZData::TQ::CAL::Formats {

namespace {

// The records carry no version of their own.
const QString FILE_VERSION = QStringLiteral("1.0.0");

QString moduleName()
{
    return EnumPrinter::toString(ZData::EDeviceClasses::VNA_TQ).toUpper();
}

} // namespace

bool TQCalibFormatStratBin::write(QIODevice& device, const TQCalibData& data, const QString& device_id)
{
    return writeCbinx(device, data, moduleName(), FILE_VERSION,
                      [&](QDataStream& out) { return writeBody(out, data, device_id); });
}

std::unique_ptr<TQCalibData> TQCalibFormatStratBin::read(QIODevice& device, const QString& device_id)
{
    // The version is not checked: every version so far has the same layout.
    return readCbinx<TQCalibData>(device, moduleName(),
                                  [&](QDataStream& in, const QString&) { return readBody(in, device_id); });
}

} // namespace ZData::TQ::CAL::Formats
