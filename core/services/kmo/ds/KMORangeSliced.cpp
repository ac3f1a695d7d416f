/*
 * Implements one spectrum scan range. Point and slice sizes follow the generator mode. Each slice
 * request reports the slice's first and last frequency from the base class's progress. The
 * frequencies and the three indexes are saved to and restored from the settings, with range checks
 * on restore. The index setters emit their change signal even when the value is unchanged.
 */
#include "core/services/kmo/ds/KMORangeSliced.h"

#include "core/managers/stm/SettingsValue.h"
#include "core/managers/stm/ZSettings.h"

#include <QDebug>

namespace ZData::KMO::DS {

namespace {

const QString START_KEY = QStringLiteral("start_hz");
const QString STOP_KEY = QStringLiteral("stop_hz");
const QString BW_INDEX_KEY = QStringLiteral("bw_index");
const QString SCAN_MODE_KEY = QStringLiteral("scan_mode");
const QString RFI_INDEX_KEY = QStringLiteral("rfi_index");

// Frequencies of a range are never negative; truncated to whole Hz.
quint64 wholeHz(const ZCore::TFrequency& frequency)
{
    return frequency.hz() > 0.0 ? static_cast<quint64>(frequency.hz()) : 0;
}

} // namespace

KMORangeSliced::KMORangeSliced(EKMORangeNo range_no)
    : ARangeSliced(ZCore::TFrequency(double(MIN_LIMIT_HZ)), ZCore::TFrequency(double(MAX_LIMIT_HZ))),
      _range_no(range_no)
{
    // Done in every constructor, so the type is known to Qt before any range is used; registering
    // it again is allowed.
    registerRangeNoMetaType();
}

QString KMORangeSliced::tag() const
{
    return QStringLiteral("KMORangeSliced [ %1 ]").arg(EnumPrinter::toString(_range_no));
}

void KMORangeSliced::logWarning(const QString& text) const
{
    qWarning().noquote().nospace() << tag() << " " << text;
}

void KMORangeSliced::setSliceMode(quint8 generator_mode)
{
    // S21 gives 500 points in slices of 100, so five requests per pass; any other mode gives 1000
    // points in slices of 1020, so one request per pass.
    if (generator_mode == GENERATOR_MODE_S21) {
        setSlicePoints(S21_SLICE_POINTS);
        setPoints(S21_POINTS, true);
    } else {
        setSlicePoints(SLICE_POINTS);
        setPoints(POINTS, true);
    }
}

void KMORangeSliced::getNextSlice(quint64& start_hz, quint64& stop_hz, quint16& count)
{
    // advanceSlice moves the progress on and gives this slice's point count; the start index is
    // read after it, so both describe the same slice.
    const quint32 points = advanceSlice();
    const quint32 first = getSliceStartIndex();
    // The slice ends where the next one starts; the last one at the stop.
    start_hz = frequencyAt(first);
    stop_hz = frequencyAt(first + points);
    count = static_cast<quint16>(points);
}

void KMORangeSliced::setBWIndex(quint8 index)
{
    _bw_index = index;
    emit signalChangedBWIndex();
}

void KMORangeSliced::setRFIIndex(quint8 index)
{
    _rfi_index = index;
    emit signalChangedRFIIndex();
}

void KMORangeSliced::setScanMode(quint8 mode)
{
    _scan_mode = mode;
    emit signalChangedScanMode();
}

void KMORangeSliced::generateDefaultSettings(ZCore::ZSettings* settings)
{
    (void)settings;
}

void KMORangeSliced::saveSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    // Saved as whole Hz, so a fraction of a hertz is lost; restore reads them back as integers.
    settings->setValue(START_KEY, wholeHz(getStartFreq()));
    settings->setValue(STOP_KEY, wholeHz(getStopFreq()));
    // Each index is widened to 16 bits here and cut back to its low byte on restore.
    settings->setValue(BW_INDEX_KEY, quint16(_bw_index));
    settings->setValue(SCAN_MODE_KEY, quint16(_scan_mode));
    settings->setValue(RFI_INDEX_KEY, quint16(_rfi_index));
}

void KMORangeSliced::restoreSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    quint64 start = ZCore::settingsValue<quint64>(*settings, START_KEY, DEFAULT_START_HZ);
    quint64 stop = ZCore::settingsValue<quint64>(*settings, STOP_KEY, DEFAULT_STOP_HZ);

    // Checked against the process-wide limits: the instrument's own apply in the setters below.
    bool reset = false;
    // Example: a stored start of 10 MHz is below 24 MHz and becomes 24 MHz.
    if (start < MIN_LIMIT_HZ || start > MAX_LIMIT_HZ) {
        logWarning(
            QStringLiteral(">> invalid start frequency in settings: %1 Hz, resetting to default").arg(start));
        start = DEFAULT_START_HZ;
        reset = true;
    }
    if (stop < MIN_LIMIT_HZ || stop > MAX_LIMIT_HZ) {
        logWarning(
            QStringLiteral(">> invalid stop frequency in settings: %1 Hz, resetting to default").arg(stop));
        stop = DEFAULT_STOP_HZ;
        reset = true;
    }
    // Checked after the single resets. Example: start 100 MHz and stop 100.5 MHz are both within
    // the limits, but the 0.5 MHz span is under 1 MHz, so both become 24 MHz .. 1 GHz.
    if (start >= stop || stop - start < MIN_STORED_SPAN_HZ) {
        logWarning(
            QStringLiteral(">> invalid frequency range: start=%1 Hz, stop=%2 Hz (start >= stop or span "
                           "< 1 MHz), resetting to defaults")
                .arg(start)
                .arg(stop));
        start = DEFAULT_START_HZ;
        stop = DEFAULT_STOP_HZ;
        reset = true;
    }
    // Both values now lie within the limits, with start below stop by at least 1 MHz.
    setStart(ZCore::TFrequency(double(start)), false);
    setStop(ZCore::TFrequency(double(stop)), false);

    // A missing key gives 0; a stored value over 255 keeps only its low byte. Each signal is
    // emitted even when the value is the same.
    _bw_index = static_cast<quint8>(ZCore::settingsValue<quint16>(*settings, BW_INDEX_KEY, 0));
    emit signalChangedBWIndex();
    _scan_mode = static_cast<quint8>(ZCore::settingsValue<quint16>(*settings, SCAN_MODE_KEY, 0));
    emit signalChangedScanMode();
    _rfi_index = static_cast<quint8>(ZCore::settingsValue<quint16>(*settings, RFI_INDEX_KEY, 0));
    emit signalChangedRFIIndex();

    // The restored range gets 1000 points whatever slice mode was set before; only a later
    // setSliceMode gives the S21 count.
    setPoints(POINTS, true);
    // Logged once after the range is applied, in addition to the warning for each value.
    if (reset)
        logWarning(QStringLiteral(">> KMO range was reset to defaults due to invalid settings"));
}

} // namespace ZData::KMO::DS
