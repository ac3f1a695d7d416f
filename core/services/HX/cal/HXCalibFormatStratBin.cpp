#include "core/services/HX/cal/HXCalibFormatStratBin.h"

#include "core/common/EDeviceClasses.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"

namespace ZData::HX::CAL::Formats {

namespace {

const QString CALIB_SUFFIX = QStringLiteral("cbinx");

QString moduleName()
{
    return EnumPrinter::toString(ZData::EDeviceClasses::VNA_HX).toUpper();
}

} // namespace

bool HXCalibFormatStratBin::write(QIODevice& device, const HXCalibData& data, const QString& device_id)
{
    QDataStream out(&device);
    prepareStream(out);
    out << CALIB_SUFFIX.toUpper() << moduleName() << data.getVersion().toString();
    if (!writeBody(out, data, device_id))
        return false;
    out << data.getStandardsFilePath();
    if (out.status() != QDataStream::Ok) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> failed to write calibration data"));
        return false;
    }
    return true;
}

std::unique_ptr<HXCalibData> HXCalibFormatStratBin::read(QIODevice& device, const QString& device_id)
{
    QDataStream in(&device);
    prepareStream(in);
    QString format;
    in >> format;
    if (format != CALIB_SUFFIX.toUpper()) {
        warnUser(qtTrId("wb_err_calib_wrong_format").arg(CALIB_SUFFIX.toUpper(), format));
        return nullptr;
    }
    QString module;
    in >> module;
    if (module != moduleName()) {
        warnUser(qtTrId("wb_err_calib_wrong_module").arg(moduleName(), module));
        return nullptr;
    }
    QString version;
    QString file_device_id;
    in >> version >> file_device_id;
    std::unique_ptr<HXCalibData> data = readBody(in, file_device_id, device_id, ZCore::TVersion(version));
    if (data == nullptr)
        return nullptr;
    QString kit_name;
    in >> kit_name;
    if (!checkComplete(in))
        return nullptr;
    // The name is joined to the standards folder when the calibration becomes active.
    if (!ZCore::UtilityModules::Path::isPlainBaseName(kit_name)) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> ignored calib kit name that leaves the standards folder: ") + kit_name);
        kit_name.clear();
    }
    data->setStandardsFilePath(kit_name);
    return data;
}

} // namespace ZData::HX::CAL::Formats
