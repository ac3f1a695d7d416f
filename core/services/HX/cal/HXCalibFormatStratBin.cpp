/*
 * Reads and writes the ".cbinx" calibration file inside the shared cbinx envelope, labelled with
 * the upper-cased VNA_HX module name and the data's version. The body starts with the instrument
 * identifier stored in the file, which readBody gets together with the connected one.
 */
#include "core/services/HX/cal/HXCalibFormatStratBin.h"

#include "core/common/EDeviceClasses.h"

namespace ZData::HX::CAL::Formats {

namespace {

// The same text is passed when writing and when reading, so both sides of the envelope use one
// module label.
QString moduleName()
{
    return EnumPrinter::toString(ZData::EDeviceClasses::VNA_HX).toUpper();
}

} // namespace

bool HXCalibFormatStratBin::write(QIODevice& device, const HXCalibData& data, const QString& device_id)
{
    return writeCbinx(device, data, moduleName(), data.getVersion().toString(),
                      [&](QDataStream& out) { return writeBody(out, data, device_id); });
}

std::unique_ptr<HXCalibData> HXCalibFormatStratBin::read(QIODevice& device, const QString& device_id)
{
    // The identifier precedes the body in the stream, so it is read before readBody is called with
    // the envelope's version string.
    return readCbinx<HXCalibData>(device, moduleName(), [&](QDataStream& in, const QString& version) {
        QString file_device_id;
        in >> file_device_id;
        return readBody(in, file_device_id, device_id, ZCore::TVersion(version));
    });
}

} // namespace ZData::HX::CAL::Formats
