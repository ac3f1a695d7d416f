/*
 * Reads and writes the body that the binary two-port calibration formats share: the instrument
 * check, the bandwidth and type bytes, two ranges, the four term arrays and the VCO tables.
 * readBody parses the header into a fresh HXCalibData and validates it. It then reads all
 * POINTS_CAPACITY points of the arrays, interleaved point by point, and then the VCO tables.
 * writeBody emits the same fields in the same order, so a change to either side must be mirrored
 * in the other.
 */
#include "core/services/HX/cal/AHXCalibFormatStrat.h"

#include "core/common/Utility.h"

#include <algorithm>

namespace ZData::HX::CAL::Formats {

namespace {

// A header range as the file stores it: signed fields, checked by checkRange before they are cast
// to the unsigned TScanRange values.
struct TFileRange {
    qint64 start = 0;
    qint64 stop = 0;
    qint16 points = 0;
};

// Only the values inside each range's point count must be finite; the padding up to capacity is
// not checked. A point count above 1000 is capped at 1000.
bool usedTermsAreFinite(const HXCalibData& data)
{
    for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a) {
        // Arrays 0..2 follow the reflection range, array 3 the transmission range.
        const int points =
            std::min<int>(data.getRange(a < 3 ? 0 : 1).getPoints(), HXCalibData::POINTS_CAPACITY);
        if (!ZData::Abstract::ACalibFormatStrat::areFinite(data.getTermArray(a), points))
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<HXCalibData> AHXCalibFormatStrat::readBody(QDataStream& in, const QString& file_device_id,
                                                           const QString& device_id,
                                                           const ZCore::TVersion& version) const
{
    if (!checkDevice(file_device_id, device_id))
        return nullptr;
    qint8 bandwidth_idx = 0;
    qint8 calib_type = 0;
    TFileRange ranges[2];
    in >> bandwidth_idx >> calib_type;
    for (TFileRange& range : ranges)
        in >> range.start >> range.stop >> range.points;
    // Completeness is checked before the ranges are judged, so a short file is reported by
    // checkComplete rather than as a bad range.
    if (!checkComplete(in))
        return nullptr;
    for (const TFileRange& range : ranges) {
        if (!checkRange(range.start, range.stop, range.points))
            return nullptr;
    }

    auto data = std::make_unique<HXCalibData>();
    data->setVersion(version);
    // The bytes are read signed and reinterpreted as unsigned. A stored -1 becomes 255, which is
    // the same bit pattern writeBody produced from the quint8.
    data->setBandwidthIdx(static_cast<quint8>(bandwidth_idx));
    data->setCalibrationType(static_cast<quint8>(calib_type));
    for (quint8 channel = 0; channel < 2; ++channel)
        data->getRange(channel).setRange(static_cast<quint64>(ranges[channel].start),
                                         static_cast<quint64>(ranges[channel].stop),
                                         static_cast<quint16>(ranges[channel].points));
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> got calib header: ") + data->toString());

    // Values are interleaved per point: point 0 of arrays 0, 1, 2 and 3, then point 1 of each, and
    // so on. All 1000 points are read whatever the ranges say, so this part of the file has a
    // fixed size.
    HXCalibData::Complex* arrays[HXCalibData::TERM_ARRAYS];
    for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
        arrays[a] = data->getTermArray(a);
    for (int i = 0; i < HXCalibData::POINTS_CAPACITY; ++i)
        for (HXCalibData::Complex* array : arrays)
            readComplex(in, array[i]);

    HXCalibVCO::Table& first = data->getVCO().firstTable();
    HXCalibVCO::Table& second = data->getVCO().secondTable();
    // At each index the second table's value comes before the first's; writeBody keeps the same
    // order.
    for (int i = 0; i < HXCalibVCO::POINTS_CAPACITY; ++i)
        in >> second[static_cast<size_t>(i)] >> first[static_cast<size_t>(i)];
    // The finite check runs only when the stream read cleanly. With any other status the record is
    // returned unchecked.
    if (in.status() == QDataStream::Ok && !usedTermsAreFinite(*data)) {
        warnDamaged();
        return nullptr;
    }
    return data;
}

// Both ranges are checked before anything is written, so a refused calibration leaves the stream
// untouched.
bool AHXCalibFormatStrat::writeBody(QDataStream& out, const HXCalibData& data, const QString& device_id) const
{
    for (quint8 channel = 0; channel < 2; ++channel) {
        if (!checkStorable(data.getRange(channel)))
            return false;
    }

    // The identifier comes first; readBody takes it already read, as file_device_id.
    out << device_id;
    out << static_cast<qint8>(data.getBandwidthIdx()) << static_cast<qint8>(data.getCalibrationType());
    for (quint8 channel = 0; channel < 2; ++channel) {
        const TScanRange& range = data.getRange(channel);
        out << static_cast<qint64>(range.getStart()) << static_cast<qint64>(range.getStop())
            << static_cast<qint16>(range.getPoints());
    }

    const HXCalibData::Complex* arrays[HXCalibData::TERM_ARRAYS];
    for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
        arrays[a] = data.getTermArray(a);
    // Same interleaved layout as readBody: for each point, one value from each of the four arrays.
    for (int i = 0; i < HXCalibData::POINTS_CAPACITY; ++i)
        for (const HXCalibData::Complex* array : arrays)
            writeComplex(out, array[i]);

    const HXCalibVCO::Table& first = data.getVCO().getFirstTable();
    const HXCalibVCO::Table& second = data.getVCO().getSecondTable();
    for (int i = 0; i < HXCalibVCO::POINTS_CAPACITY; ++i)
        out << second[static_cast<size_t>(i)] << first[static_cast<size_t>(i)];
    return true;
}

} // namespace ZData::HX::CAL::Formats
