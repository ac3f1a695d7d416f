/*
 * Holds one two-port calibration's measured standard arrays and the operations on them. A transfer
 * from the instrument walks a range in blocks with takeNextChunk and stores each block with
 * fillTermArray. The calibration type sets the term counter, which counts the arrays in a block.
 * Measured scans enter through storeStandardPoints. copyTerms, copyChannel and clearChannel move
 * or drop standards between calibrations, and resampleScanReplyArray maps an array onto another
 * range's point count.
 */
#include "core/services/HX/cal/HXCalibData.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/services/abstract/ACalibFormatStrat.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace ZData::HX::CAL {

namespace {

const QString TAG = QStringLiteral("HXCalibData");

// Array of a single type bit: the integer part of log2, so 1 → 0, 2 → 1, 4 → 2, 8 → 3; a type that
// is not a single bit selects the array of its highest bit. -1 for 0.
int arrayOfType(quint8 type)
{
    // Shifts until no bits remain. For 4 (binary 100) there are three shifts, so the index ends at
    // 2. For 0 the loop never runs and the index stays -1.
    int index = -1;
    for (quint8 bits = type; bits != 0; bits >>= 1)
        ++index;
    return index;
}

// Arrays 0..2 follow the S11 range, array 3 the S21 range.
int firstArrayOf(quint8 channel)
{
    return channel == 0 ? 0 : 3;
}

int endArrayOf(quint8 channel)
{
    // The end is exclusive: channel 0 covers arrays 0..2 and channel 1 covers array 3 only.
    return channel == 0 ? 3 : HXCalibData::TERM_ARRAYS;
}

void warnRefused(const QString& what, int start, int count)
{
    ZCore::Utility::logLine(
        TAG, QtWarningMsg,
        QStringLiteral(">> %1 refused: start %2 and count %3 pass the %4 points of the array")
            .arg(what)
            .arg(start)
            .arg(count)
            .arg(HXCalibData::POINTS_CAPACITY));
}

} // namespace

HXCalibData::HXCalibData() = default;

// A full reset: clearData also resets the type and the source. The version is not reset, and
// because clearData sets the type directly, the term counter keeps its count.
void HXCalibData::clear()
{
    resetFilledPoints();
    clearData();
    for (TScanRange& range : _ranges)
        range.clear();
    _vco.clear();
    _bandwidth_idx = 0;
    _standards_file_path.clear();
}

// Restarts the transfer progress of both ranges without touching any values.
void HXCalibData::resetFilledPoints()
{
    for (TScanRange& range : _ranges)
        range.resetFilledPoints();
}

void HXCalibData::clearData()
{
    for (TermArray& array : _terms)
        array.fill(Complex(0.0f, 0.0f));
    _calib_type = FACTORY;
    _source_file_name.clear();
    _preset_slot = -1;
}

void HXCalibData::setCalibrationType(quint8 type)
{
    _calib_type = type;
    updateTermCount();
}

void HXCalibData::addCalibrationType(quint8 type)
{
    _calib_type = static_cast<quint8>(_calib_type | type);
    updateTermCount();
}

void HXCalibData::removeCalibrationType(quint8 type)
{
    _calib_type = static_cast<quint8>(_calib_type & ~type);
    updateTermCount();
}

// Only the three whole sets change the count: BASIC gives 3, THROUGH 1 and FULL 4. A single
// standard or FACTORY leaves the previous count in place.
void HXCalibData::updateTermCount()
{
    // One reply per array of the type in every transfer block.
    switch (_calib_type) {
    case BASIC:
        _term_counter.setCount(3);
        break;
    case THROUGH:
        _term_counter.setCount(1);
        break;
    case FULL:
        _term_counter.setCount(4);
        break;
    default:
        break;
    }
}

// OPEN|SHORT|LOAD (7) and FULL (15) are complete, and so is THROUGH alone (8). OPEN|SHORT (3) and
// SHORT|THROUGH (10) are not.
bool HXCalibData::isCalibrationComplete() const
{
    const bool open = hasCalibrationType(OPEN);
    const bool short_ = hasCalibrationType(SHORT);
    const bool load = hasCalibrationType(LOAD);
    if (open)
        return short_ && load;
    return !short_ && !load && hasCalibrationType(THROUGH);
}

TScanRange& HXCalibData::getRange(quint8 channel)
{
    // Besides the assertion, an out-of-range channel gets a freshly reset spare range, so the
    // caller's writes never reach channel 0 or 1.
    Z_ASSERT(channel < _ranges.length());
    if (channel < _ranges.length())
        return _ranges[channel];
    _invalid_range = TScanRange();
    return _invalid_range;
}

const TScanRange& HXCalibData::getRange(quint8 channel) const
{
    Z_ASSERT(channel < _ranges.length());
    if (channel < _ranges.length())
        return _ranges[channel];
    return _invalid_range;
}

const HXCalibData::Complex* HXCalibData::getTermArray(int index) const
{
    return index >= 0 && index < TERM_ARRAYS ? _terms[static_cast<size_t>(index)].data() : nullptr;
}

HXCalibData::Complex* HXCalibData::getTermArray(int index)
{
    return index >= 0 && index < TERM_ARRAYS ? _terms[static_cast<size_t>(index)].data() : nullptr;
}

// Example: 250 points, 200 filled and a chunk of 100 give start 200 and count 50, and the range is
// marked 250 filled. With 1200 points and 900 filled, the call gives start 900 and count 100, then
// marks 1200 filled, so the next call returns count 0.
void HXCalibData::takeNextChunk(quint8 channel, quint16& start, quint16& count, quint16 chunk)
{
    TScanRange& range = getRange(channel);
    const quint32 points = range.getPoints();
    const quint32 limit = std::min<quint32>(points, POINTS_CAPACITY);
    // Summed wide: a 16-bit sum could wrap below the start.
    const quint32 from = std::min<quint32>(range.getFilledPoints(), limit);
    const quint32 end = std::min<quint32>(from + chunk, limit);
    start = static_cast<quint16>(from);
    count = static_cast<quint16>(end - from);
    // The range reached the arrays' end but has more points, so it is marked as wholly filled to
    // stop the transfer.
    if (end >= limit && points > limit) {
        ZCore::Utility::logLine(
            TAG, QtWarningMsg,
            QStringLiteral(">> range of %1 points is longer than the arrays, points from %2 on are not taken")
                .arg(points)
                .arg(limit));
        range.setFilledPoints(static_cast<quint16>(points));
        return;
    }
    range.setFilledPoints(static_cast<quint16>(end));
}

bool HXCalibData::fillTermArray(QDataStream& stream, quint16 start, quint16 count, quint8 index)
{
    Complex* data_arr = getTermArray(index);
    Z_ASSERT((data_arr) != nullptr);
    if (data_arr == nullptr)
        return false;
    // Summed in int so the sum cannot wrap. For example, 900 + 200 = 1100 is over 1000, so the
    // block is refused.
    if (int(start) + int(count) > POINTS_CAPACITY) {
        warnRefused(QStringLiteral("term values"), start, count);
        return false;
    }
    // Read whole before anything is stored: a value that is no number refuses the chunk.
    QVector<Complex> values(count);
    if (!ZData::Abstract::ACalibFormatStrat::readFinite(stream, values.data(), count)) {
        ZCore::Utility::logLine(
            TAG, QtWarningMsg,
            QStringLiteral(">> refused term values that are no number from %1").arg(start));
        return false;
    }
    // The array changes only after the whole block has read as finite values.
    std::copy(values.cbegin(), values.cend(), data_arr + start);
    return true;
}

bool HXCalibData::storeStandardPoints(quint8 type, const QVector<TScanPoint>& points, int index,
                                      quint16 count)
{
    // A combined type selects its highest bit's array, so BASIC (7) would land in array 2, the
    // load array.
    const int array = arrayOfType(type);
    Complex* data_arr = array >= 0 ? getTermArray(array) : nullptr;
    Z_ASSERT((data_arr) != nullptr);
    if (data_arr == nullptr)
        return false;
    // Written as index > capacity - count so no sum can overflow. Index 950 with count 100 gives
    // 950 > 900, so the block is refused.
    if (index < 0 || index > POINTS_CAPACITY - count || count > points.size()) {
        warnRefused(QStringLiteral("standard points"), index, count);
        return false;
    }
    for (int i = 0; i < count; ++i)
        data_arr[index + i] = points[i].value;
    return true;
}

void HXCalibData::copyTerms(const HXCalibData& other, quint8 type)
{
    // Resampling zeroes the target first, which would wipe a source that is the target itself;
    // taking everything from oneself changes nothing anyway.
    if (&other == this)
        return;
    // Each side resamples by its own range's point count, so the values are stretched onto this
    // data's range.
    const auto resample = [&](int array, quint8 channel) {
        resampleScanReplyArray(other.getTermArray(array), other._ranges[channel].getPoints(),
                               getTermArray(array), _ranges[channel].getPoints());
    };
    switch (type) {
    case OPEN:
    case SHORT:
    case LOAD:
        // A single standard keeps this data's reflection range when one exists, so the other's
        // values are resampled onto it. Only an empty range is adopted.
        if (_ranges[0].isEmpty())
            _ranges[0] = other._ranges[0];
        resample(arrayOfType(type), 0);
        break;
    case BASIC:
        // The set adopts the other's range, so the point counts match and resampling reduces to a
        // plain copy.
        _ranges[0] = other._ranges[0];
        for (int array = 0; array < 3; ++array)
            resample(array, 0);
        break;
    case THROUGH:
        _ranges[1] = other._ranges[1];
        resample(3, 1);
        break;
    default:
        break;
    }
}

void HXCalibData::copyChannel(const HXCalibData& other, quint8 channel)
{
    if (&other == this || channel >= _ranges.length())
        return;
    _ranges[channel] = other._ranges[channel];
    for (int array = firstArrayOf(channel); array < endArrayOf(channel); ++array)
        _terms[size_t(array)] = other._terms[size_t(array)];
    const quint8 standards = standardsOfChannel(channel);
    // Only the channel's type bits are replaced. For example, this FULL (15) with another's BASIC
    // (7) on channel 1 gives (15 & ~8) | (7 & 8) = 7, and the term count becomes 3.
    setCalibrationType(quint8((_calib_type & ~standards) | (other._calib_type & standards)));
}

void HXCalibData::clearChannel(quint8 channel)
{
    if (channel >= _ranges.length())
        return;
    _ranges[channel].clear();
    for (int array = firstArrayOf(channel); array < endArrayOf(channel); ++array)
        _terms[size_t(array)].fill(Complex(0.0f, 0.0f));
    // Dropping the type bits also updates the term count when the remaining type is a whole set.
    removeCalibrationType(standardsOfChannel(channel));
}

void HXCalibData::resampleScanReplyArray(const Complex* src, quint16 src_points, Complex* dst,
                                         quint16 dst_points)
{
    if (dst == nullptr)
        return;
    // The whole capacity is zeroed first, so no point past dst_points keeps stale data.
    std::fill(dst, dst + POINTS_CAPACITY, Complex(0.0f, 0.0f));
    if (src == nullptr || src_points == 0 || dst_points == 0)
        return;
    const int ns = std::min<int>(src_points, POINTS_CAPACITY);
    const int nd = std::min<int>(dst_points, POINTS_CAPACITY);
    if (ns != src_points || nd != dst_points)
        qWarning() << "HXCalibData::resampleScanReplyArray: clamped src/dst points from" << src_points << "/"
                   << dst_points << "to" << ns << "/" << nd;
    if (ns == nd) {
        std::copy(src, src + ns, dst);
    } else if (src_points == 1) {
        std::fill(dst, dst + nd, src[0]);
    } else if (dst_points == 1) {
        dst[0] = src[0];
    } else {
        // Example with ns 3 and nd 5: r = 0.5, so j = 3 gives x = 1.5 and the mean of src[1] and
        // src[2]. For j = 4, k is clamped to 2 and t is 0, so the result is src[2].
        const double r = static_cast<double>(ns - 1) / static_cast<double>(nd - 1);
        for (int j = 0; j < nd; ++j) {
            const double x = j * r;
            const int i = static_cast<int>(std::floor(x));
            const int k = std::min(i + 1, ns - 1);
            const double t = x - i;
            dst[j] = Complex(static_cast<float>(src[k].real() * t + src[i].real() * (1.0 - t)),
                             static_cast<float>(src[k].imag() * t + src[i].imag() * (1.0 - t)));
        }
    }
}

// The source is either a slot or a file, so setting one clears the other.
void HXCalibData::setPresetSlot(int slot)
{
    _source_file_name.clear();
    _preset_slot = slot;
}

void HXCalibData::setSourceFile(const QString& path)
{
    // Only the file name is kept; the folder part is dropped.
    _source_file_name = QFileInfo(path).fileName();
    _preset_slot = -1;
}

void HXCalibData::clearSource()
{
    _source_file_name.clear();
    _preset_slot = -1;
}

QString HXCalibData::getSourceText() const
{
    // A slot is shown only when it is above 0. Slot 0 or -1 falls through to the file name, and
    // then to none.
    if (_preset_slot > 0)
        return qtTrId("wb_calib_loaded_slot") + QString::number(_preset_slot);
    if (!_source_file_name.isEmpty())
        return _source_file_name;
    return qtTrId("wb_calib_loaded_none");
}

QString HXCalibData::toString() const
{
    // The type prints through EnumPrinter, so a combination such as 9 shows as unknown.
    QString text = QStringLiteral("bw idx: %1, calib type: %2\n")
                       .arg(QString::number(_bandwidth_idx),
                            EnumPrinter::toString(static_cast<EHXCalibrationType>(_calib_type)));
    for (const TScanRange& range : _ranges)
        text += QStringLiteral("calib range: ") + range.toString() + QLatin1Char('\n');
    return text;
}

} // namespace ZData::HX::CAL
