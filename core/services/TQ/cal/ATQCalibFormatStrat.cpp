/*
 * Reads and writes the body that both binary reflectometer calibration formats share. The reader
 * checks the instrument identifier, then the header of bandwidth, type and range, before it builds
 * a record. The term arrays follow interleaved point by point over the full capacity, then the two
 * VCO tables pairwise. The writer refuses any range the reader would refuse.
 */
#include "core/services/TQ/cal/ATQCalibFormatStrat.h"

#include "core/common/Utility.h"

namespace ZData::TQ::CAL::Formats {

namespace {

// Fixes the order of the interleaved term arrays; the reader and the writer must use the same
// order.
constexpr quint8 STANDARDS[] = {OPEN, SHORT, LOAD};

} // namespace

std::unique_ptr<TQCalibData> ATQCalibFormatStrat::readBody(QDataStream& in, const QString& device_id) const
{
    QString file_device_id;
    in >> file_device_id;
    if (!checkComplete(in) || !checkDevice(file_device_id, device_id))
        return nullptr;
    qint8 bandwidth_idx = 0;
    qint8 calib_type = 0;
    qint64 start = 0;
    qint64 stop = 0;
    qint16 points = 0;
    in >> bandwidth_idx >> calib_type >> start >> stop >> points;
    if (!checkComplete(in) || !checkMeasuredRange(start, stop, points) ||
        !checkCalibType(static_cast<quint8>(calib_type), FULL))
        return nullptr;

    auto data = std::make_unique<TQCalibData>();
    data->setBandwidthIdx(static_cast<quint8>(bandwidth_idx));
    data->setCalibrationType(static_cast<quint8>(calib_type));
    data->getRange().setRange(quint64(start), quint64(stop), quint16(points));
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> got calib header: ") + data->toString());

    TQCalibData::Complex* arrays[3];
    for (size_t a = 0; a < 3; ++a)
        arrays[a] = data->getTermArray(STANDARDS[a]);
    // All POINTS_CAPACITY slots are read whatever points says, so the layout has a fixed size. For
    // each point the open, short and load values follow one another.
    for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i)
        for (TQCalibData::Complex* array : arrays)
            readComplex(in, array[i]);

    TQCalibVCO::Table& first = *data->getVCO().getTable(0);
    TQCalibVCO::Table& second = *data->getVCO().getTable(1);
    for (size_t i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
        in >> first[i] >> second[i];
    // One completeness check covers all the array and table reads: a stream that ran short sets
    // its status, and that status stays failed.
    if (!checkComplete(in))
        return nullptr;
    // Only the first points entries of each array are checked; slots beyond the measured range are
    // not checked.
    for (const TQCalibData::Complex* array : arrays) {
        if (!areFinite(array, points)) {
            warnDamaged();
            return nullptr;
        }
    }
    return data;
}

bool ATQCalibFormatStrat::writeBody(QDataStream& out, const TQCalibData& data, const QString& device_id) const
{
    const TScanRange& range = data.getRange();
    // What the reader would refuse is not written.
    if (!checkStorable(range) ||
        !checkMeasuredRange(qint64(range.getStart()), qint64(range.getStop()), range.getPoints()))
        return false;
    out << device_id;
    out << static_cast<qint8>(data.getBandwidthIdx()) << static_cast<qint8>(data.getCalibrationType());
    out << static_cast<qint64>(range.getStart()) << static_cast<qint64>(range.getStop())
        << static_cast<qint16>(range.getPoints());

    const TQCalibData::Complex* arrays[3];
    for (size_t a = 0; a < 3; ++a)
        arrays[a] = data.getTermArray(STANDARDS[a]);
    // Writes the full capacity, matching the fixed layout that readBody expects.
    for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i)
        for (const TQCalibData::Complex* array : arrays)
            writeComplex(out, array[i]);

    const TQCalibVCO::Table& first = *data.getVCO().getTable(0);
    const TQCalibVCO::Table& second = *data.getVCO().getTable(1);
    for (size_t i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
        out << first[i] << second[i];
    return true;
}

} // namespace ZData::TQ::CAL::Formats
