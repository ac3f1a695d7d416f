// Reflectometer calibration files ("cbinx", or the older "cbin" when the first byte is odd) of the
// connected instrument "1-2-3". Oracle: a file that is accepted, written back and read again gives the
// same record.
#include "FuzzEnvironment.h"

#include "core/services/TQ/cal/TQCalibFormatStratBin.h"
#include "core/services/TQ/cal/TQCalibFormatStratOldBin.h"

#include <QBuffer>
#include <cstring>

using namespace ZData::TQ::CAL;

namespace {

// The instrument id handed to every read and write, so the written file is read back for the same
// device it was accepted for.
const QString DEVICE = QStringLiteral("1-2-3");

// True only when every compared part matches: bandwidth index, calibration type, standards path,
// range start, stop and points, the three term arrays and both VCO tables.
bool sameRecord(const TQCalibData& a, const TQCalibData& b)
{
    if (a.getBandwidthIdx() != b.getBandwidthIdx() || a.getCalibrationType() != b.getCalibrationType() ||
        a.getStandardsFilePath() != b.getStandardsFilePath())
        return false;
    const auto& ra = a.getRange();
    const auto& rb = b.getRange();
    if (ra.getStart() != rb.getStart() || ra.getStop() != rb.getStop() || ra.getPoints() != rb.getPoints())
        return false;
    for (const quint8 standard : {OPEN, SHORT, LOAD}) {
        // Compared byte for byte, so the term arrays must come back with identical bit patterns,
        // not merely equal values.
        if (std::memcmp(a.getTermArray(standard), b.getTermArray(standard), sizeof(TQCalibData::TermArray)) !=
            0)
            return false;
    }
    return *a.getVCO().getTable(0) == *b.getVCO().getTable(0) &&
           *a.getVCO().getTable(1) == *b.getVCO().getTable(1);
}

// Takes the bytes by value so the buffer reads from a copy that outlives the call to read.
std::unique_ptr<TQCalibData> readFrom(ITQCalibFormatStrat& strat, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return strat.read(buffer, DEVICE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    Formats::TQCalibFormatStratBin current;
    Formats::TQCalibFormatStratOldBin old;
    // The cast gives both branches of the conditional one reference type; an odd first byte picks
    // the older reader.
    ITQCalibFormatStrat& strat = (data[0] & 1) ? static_cast<ITQCalibFormatStrat&>(old) : current;
    const std::unique_ptr<TQCalibData> first = readFrom(strat, FuzzEnvironment::bytes(data + 1, size - 1));
    if (!first)
        return 0;
    if (first->getRange().getPoints() > TQCalibData::POINTS_CAPACITY)
        FuzzEnvironment::fail("an accepted calibration holds more points than its arrays");
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    // Writing always uses the current format, so a file read by the older reader is checked as a
    // conversion to the newer one.
    if (!current.write(out, *first, DEVICE))
        FuzzEnvironment::fail("an accepted calibration cannot be written back");
    out.close();
    const std::unique_ptr<TQCalibData> second = readFrom(current, written);
    if (!second || !sameRecord(*first, *second))
        FuzzEnvironment::fail("a written calibration reads back differently");
    return 0;
}
