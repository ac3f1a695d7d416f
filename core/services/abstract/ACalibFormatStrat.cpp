/*
 * Shared helpers for the binary calibration file formats. A reader or writer first calls
 * prepareStream for the fixed Qt 5.15 stream format, little-endian order and single-precision
 * floats. It then reads or writes the head of format tag, module and version. Each check helper
 * returns true on success, or warns the user and returns false, so a reader can stop at the first
 * failure. Warnings go through DeferredBox. Ranges are checked as signed 64-bit values; a range of
 * zero points is storable but not measured.
 */
#include "core/services/abstract/ACalibFormatStrat.h"

#include "core/common/DeferredBox.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"

#include <cmath>

namespace ZData::Abstract {

namespace {

const QString FORMAT_TAG = QStringLiteral("CBINX");

} // namespace

void ACalibFormatStrat::prepareStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    ZCore::Utility::setByteOrder(stream, QDataStream::LittleEndian);
    ZCore::Utility::useSinglePrecision(stream);
}

bool ACalibFormatStrat::isStorableRange(qint64 start, qint64 stop, qint64 points)
{
    // Example: start 1000, stop 1000, points 0 passes; a stop of 999, or points above
    // POINTS_CAPACITY, fails.
    return start >= 0 && start <= stop && points >= 0 && points <= POINTS_CAPACITY;
}

bool ACalibFormatStrat::isMeasuredRange(qint64 start, qint64 stop, qint64 points)
{
    return isStorableRange(start, stop, points) && points > 0;
}

bool ACalibFormatStrat::areFinite(const Complex* values, int points)
{
    // A count of zero or less checks nothing and gives true.
    for (int i = 0; i < points; ++i) {
        if (!std::isfinite(values[i].real()) || !std::isfinite(values[i].imag()))
            return false;
    }
    return true;
}

bool ACalibFormatStrat::readFinite(QDataStream& in, Complex* out, int count)
{
    // Stops at the first non-finite pair, leaving the slots before it filled and the rest
    // untouched; the stream status is not looked at here.
    for (int i = 0; i < count; ++i) {
        float re = 0.0f;
        float im = 0.0f;
        in >> re >> im;
        if (!std::isfinite(re) || !std::isfinite(im))
            return false;
        out[i] = Complex(re, im);
    }
    return true;
}

void ACalibFormatStrat::writeHead(QDataStream& out, const QString& module, const QString& version)
{
    // readHead reads the same three strings in this order.
    out << FORMAT_TAG << module << version;
}

bool ACalibFormatStrat::readHead(QDataStream& in, const QString& module, QString& version) const
{
    QString format;
    in >> format;
    // A wrong tag or module returns before the version is read, leaving version as it was.
    if (format != FORMAT_TAG) {
        warnUser(qtTrId("wb_err_calib_wrong_format").arg(FORMAT_TAG, format));
        return false;
    }
    QString file_module;
    in >> file_module;
    if (file_module != module) {
        warnUser(qtTrId("wb_err_calib_wrong_module").arg(module, file_module));
        return false;
    }
    in >> version;
    return true;
}

bool ACalibFormatStrat::checkDevice(const QString& file_device_id, const QString& device_id) const
{
    if (file_device_id == device_id)
        return true;
    warnUser(qtTrId("wb_err_calib_wrong_device").arg(device_id, file_device_id));
    return false;
}

bool ACalibFormatStrat::checkRange(qint64 start, qint64 stop, qint64 points) const
{
    if (isStorableRange(start, stop, points))
        return true;
    warnUser(qtTrId("wb_err_calib_bad_range").arg(start).arg(stop).arg(points));
    return false;
}

bool ACalibFormatStrat::checkMeasuredRange(qint64 start, qint64 stop, qint64 points) const
{
    if (isMeasuredRange(start, stop, points))
        return true;
    warnUser(qtTrId("wb_err_calib_bad_range").arg(start).arg(stop).arg(points));
    return false;
}

bool ACalibFormatStrat::checkStorable(const TScanRange& range) const
{
    // Values beyond the signed range become -1, so isStorableRange refuses them instead of seeing
    // a wrapped number; e.g. a stop of 2^63 fails the start <= stop test.
    const qint64 start = range.getStart() > quint64(INT64_MAX) ? -1 : qint64(range.getStart());
    const qint64 stop = range.getStop() > quint64(INT64_MAX) ? -1 : qint64(range.getStop());
    if (isStorableRange(start, stop, range.getPoints()))
        return true;
    // The warning shows the unsigned figures as held, not the -1 used for the test.
    warnUser(
        qtTrId("wb_err_calib_bad_range").arg(range.getStart()).arg(range.getStop()).arg(range.getPoints()));
    return false;
}

bool ACalibFormatStrat::readKitName(QDataStream& in, QString& kit_name) const
{
    in >> kit_name;
    if (!checkComplete(in))
        return false;
    // The name is joined to the standards folder when the calibration becomes active.
    if (!ZCore::UtilityModules::Path::isPlainBaseName(kit_name)) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> ignored calib kit name that leaves the standards folder: ") + kit_name);
        // A bad name is cleared, not refused: the file still reads, only without a kit.
        kit_name.clear();
    }
    return true;
}

bool ACalibFormatStrat::checkCalibType(quint8 type, quint8 defined) const
{
    // Example: type 5 with defined 3 leaves bit value 4 set, so the file is reported damaged.
    if ((type & ~defined) == 0)
        return true;
    ZCore::Utility::logLine(
        tag(), QtWarningMsg,
        QStringLiteral(">> calibration type %1 has bits outside %2").arg(type).arg(defined));
    warnDamaged();
    return false;
}

bool ACalibFormatStrat::checkWritten(const QDataStream& out) const
{
    if (out.status() == QDataStream::Ok)
        return true;
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> failed to write calibration data"));
    return false;
}

bool ACalibFormatStrat::checkComplete(const QDataStream& in) const
{
    if (in.status() == QDataStream::Ok)
        return true;
    warnDamaged();
    return false;
}

bool ACalibFormatStrat::refuseOldFormatWrite() const
{
    // Always false, so a caller can return its result directly.
    warnUser(qtTrId("wb_err_calib_save_unsupported_file_format") + QStringLiteral("cbin"));
    return false;
}

void ACalibFormatStrat::warnDamaged() const
{
    warnUser(qtTrId("wb_err_calib_damaged_file"));
}

void ACalibFormatStrat::warnUser(const QString& text) const
{
    // A file is also read from the end of a calibration read and from timers, and written from the
    // end of a measured pass: the box opens once those handlers have returned.
    ZCore::DeferredBox::warning(tag() + QStringLiteral(" >> ") + text);
}

} // namespace ZData::Abstract
