/*
 * Holds one reflectometer calibration: three fixed 1000-value complex arrays for OPEN, SHORT and
 * LOAD, the scan range they belong to, the VCO tables, the type bits, the bandwidth index and the
 * source. Transfer and file code fills it chunk by chunk. nextChunk hands out the next span of the
 * range and advances its filled count, readTerms stores the interleaved values of a span,
 * writeTerms streams one standard back out, and setTermPoints stores measured scan values. Each
 * write is checked against its bound and refused whole when it falls outside.
 */
#include "core/services/TQ/cal/TQCalibData.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/services/abstract/ACalibFormatStrat.h"

#include <QFileInfo>
#include <algorithm>

namespace ZData::TQ::CAL {

namespace {

const QString TAG = QStringLiteral("TQCalibData");

// Maps a single standard bit to its slot in _terms. Combined bits such as FULL, and unknown types,
// give -1, which getTermArray turns into null.
int arrayOfType(quint8 type)
{
    switch (type) {
    case OPEN:
        return 0;
    case SHORT:
        return 1;
    case LOAD:
        return 2;
    default:
        return -1;
    }
}

void warnRefused(const QString& what, int start, int count, int limit)
{
    ZCore::Utility::logLine(TAG, QtWarningMsg,
                            QStringLiteral(">> %1 refused: start %2 and count %3 pass the %4 points held")
                                .arg(what)
                                .arg(start)
                                .arg(count)
                                .arg(limit));
}

} // namespace

TQCalibData::TQCalibData() : ATQCalibData(1, 3) {}

// The standards file path is kept, so a cleared record still names its kit.
void TQCalibData::clear()
{
    resetFilledPoints();
    clearData();
    _range.clear();
    _vco.clear();
    _bandwidth_idx = 0;
}

void TQCalibData::resetFilledPoints()
{
    _range.resetFilledPoints();
}

void TQCalibData::clearData()
{
    for (TermArray& array : _terms)
        array.fill(Complex(0.0f, 0.0f));
    _calib_type = FACTORY;
    clearSource();
}

TQCalibData::Complex* TQCalibData::getTermArray(quint8 type)
{
    const int index = arrayOfType(type);
    return index < 0 ? nullptr : _terms[size_t(index)].data();
}

const TQCalibData::Complex* TQCalibData::getTermArray(quint8 type) const
{
    const int index = arrayOfType(type);
    return index < 0 ? nullptr : _terms[size_t(index)].data();
}

void TQCalibData::clearSource()
{
    _source_path.clear();
    _preset_slot = -1;
}

void TQCalibData::setPresetSlot(int slot)
{
    _source_path.clear();
    _preset_slot = slot;
}

void TQCalibData::setSourceFile(const QString& path)
{
    _source_path = QFileInfo(path).fileName();
    _preset_slot = -1;
}

// Only a slot above zero counts as a user slot. Slot 0 or -1 falls through to the file name, then
// to the translated none text.
QString TQCalibData::getSourceText() const
{
    if (_preset_slot > 0)
        return qtTrId("wb_calib_loaded_slot") + QString::number(_preset_slot);
    if (!_source_path.isEmpty())
        return _source_path;
    return qtTrId("wb_calib_loaded_none");
}

// Example: a 1201-point range gives 1000, so every index checked against this stays inside the
// arrays.
int TQCalibData::storedPoints() const
{
    return std::min<int>(_range.getPoints(), POINTS_CAPACITY);
}

void TQCalibData::copyFrom(const TQCalibData& source, quint8 type)
{
    // Taking everything from oneself changes nothing.
    if (&source == this)
        return;
    switch (type) {
    case OPEN:
    case SHORT:
    case LOAD: {
        // A single standard takes the source's grid only when this record has none. Otherwise its
        // values are copied by index onto the grid already set.
        if (_range.isEmpty())
            _range = source._range;
        const int index = arrayOfType(type);
        std::copy_n(source._terms[size_t(index)].begin(), storedPoints(), _terms[size_t(index)].begin());
        break;
    }
    case FULL:
        // The range is taken before the copy, so storedPoints counts the source's points.
        _range = source._range;
        _vco = source._vco;
        for (size_t index = 0; index < _terms.size(); ++index)
            std::copy_n(source._terms[index].begin(), storedPoints(), _terms[index].begin());
        break;
    default:
        break;
    }
}

// Example: 250 points, 200 filled, max 100: end 300 is capped to 250, the filled count becomes 250
// and the chunk is {200, 50}.
TTQChunk TQCalibData::nextChunk(quint16 max)
{
    const quint16 points = _range.getPoints();
    const quint16 from = _range.getFilledPoints();
    quint16 end = quint16(from + max);
    if (end > points)
        end = points;
    _range.setFilledPoints(end);
    return {from, quint16(end - from)};
}

bool TQCalibData::readTerms(QDataStream& stream, quint16 start_idx, quint16 length)
{
    // The expression is the logged text.
    // clang-format off
    Z_ASSERT((start_idx+length) <= _range.getPoints());
    // clang-format on
    if (int(start_idx) + int(length) > storedPoints()) {
        warnRefused(QStringLiteral("term values"), start_idx, length, storedPoints());
        return false;
    }
    // Read whole before anything is stored: a value that is no number refuses the chunk.
    QVector<Complex> values(int(length) * int(_terms.size()));
    if (!ZData::Abstract::ACalibFormatStrat::readFinite(stream, values.data(), values.size())) {
        ZCore::Utility::logLine(
            TAG, QtWarningMsg,
            QStringLiteral(">> refused term values that are no number from %1").arg(start_idx));
        return false;
    }
    const Complex* next = values.constData();
    for (int i = start_idx; i < int(start_idx) + int(length); ++i) {
        for (TermArray& array : _terms)
            array[size_t(i)] = *next++;
    }
    return true;
}

bool TQCalibData::writeTerms(QDataStream& stream, quint16 start_idx, quint16 length, quint8 type) const
{
    const Complex* data_arr = getTermArray(type);
    Z_ASSERT((data_arr) != nullptr);
    if (data_arr == nullptr)
        return false;
    // The bound here is the capacity alone, not the range's points.
    if (int(start_idx) + int(length) > POINTS_CAPACITY) {
        warnRefused(QStringLiteral("writing term values"), start_idx, length, POINTS_CAPACITY);
        return false;
    }
    for (int i = start_idx; i < int(start_idx) + int(length); ++i)
        stream << data_arr[i].real() << data_arr[i].imag();
    return true;
}

bool TQCalibData::setTermPoints(quint8 type, const QVector<TScanPoint>& points, quint16 start_idx,
                                quint16 length)
{
    Complex* data_arr = getTermArray(type);
    Z_ASSERT((data_arr) != nullptr);
    if (data_arr == nullptr)
        return false;
    // The scan vector must hold at least length points, because values are read from its index 0
    // but stored from start_idx on.
    if (int(start_idx) + int(length) > storedPoints() || length > points.size()) {
        warnRefused(QStringLiteral("standard points"), start_idx, length, storedPoints());
        return false;
    }
    for (int i = 0; i < length; ++i)
        data_arr[start_idx + i] = points[i].value;
    return true;
}

QString TQCalibData::toString() const
{
    return QStringLiteral("bw idx: %1, calib type: %2\n")
               .arg(QString::number(_bandwidth_idx),
                    EnumPrinter::toString(static_cast<ETQCalibrationType>(_calib_type))) +
           QStringLiteral("calib range: ") + _range.toString() + QLatin1Char('\n');
}

} // namespace ZData::TQ::CAL
