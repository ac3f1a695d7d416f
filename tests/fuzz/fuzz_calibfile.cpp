// Calibration files ("cbinx", or the older "cbin" when the first byte is odd) of the connected
// instrument "1-2-3". Oracle: a file that is accepted, written back and read again gives the same record.
#include "FuzzEnvironment.h"

#include "core/services/HX/cal/HXCalibFormatStratBin.h"
#include "core/services/HX/cal/HXCalibFormatStratOldBin.h"

#include <QBuffer>
#include <cstring>

using namespace ZData::HX::CAL;

namespace {

// Reads fuzz bytes as a calibration file in either format, writes any accepted record back in the
// current format and reads it again, failing when the two records differ. The comparison covers
// the version, bandwidth index, calibration type, standards path, both ranges, every term array
// and both VCO tables.
const QString DEVICE = QStringLiteral("1-2-3");

// Compares field by field, but the term arrays by their raw bytes, so two NaNs with the same bits
// still match where a float comparison would not.
bool sameRecord(const HXCalibData& a, const HXCalibData& b)
{
    if (a.getVersion() != b.getVersion() || a.getBandwidthIdx() != b.getBandwidthIdx() ||
        a.getCalibrationType() != b.getCalibrationType() ||
        a.getStandardsFilePath() != b.getStandardsFilePath())
        return false;
    for (quint8 c = 0; c < 2; ++c) {
        const auto& ra = a.getRange(c);
        const auto& rb = b.getRange(c);
        if (ra.getStart() != rb.getStart() || ra.getStop() != rb.getStop() ||
            ra.getPoints() != rb.getPoints())
            return false;
    }
    for (int t = 0; t < HXCalibData::TERM_ARRAYS; ++t) {
        if (std::memcmp(a.getTermArray(t), b.getTermArray(t), sizeof(HXCalibData::TermArray)) != 0)
            return false;
    }
    return a.getVCO().getFirstTable() == b.getVCO().getFirstTable() &&
           a.getVCO().getSecondTable() == b.getVCO().getSecondTable();
}

std::unique_ptr<HXCalibData> readFrom(IHXCalibFormatStrat& strat, QByteArray bytes)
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
    Formats::HXCalibFormatStratBin current;
    Formats::HXCalibFormatStratOldBin old;
    // An odd first byte picks the older format. That byte is not part of the file, so input 0x01
    // followed by N bytes hands only those N bytes to the old reader.
    IHXCalibFormatStrat& strat = (data[0] & 1) ? static_cast<IHXCalibFormatStrat&>(old) : current;
    const std::unique_ptr<HXCalibData> first = readFrom(strat, FuzzEnvironment::bytes(data + 1, size - 1));
    if (!first)
        return 0;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    // The record is always written back in the current format, so a record read in the old format
    // is also checked through the conversion.
    if (!current.write(out, *first, DEVICE))
        FuzzEnvironment::fail("an accepted calibration cannot be written back");
    out.close();
    const std::unique_ptr<HXCalibData> second = readFrom(current, written);
    if (!second || !sameRecord(*first, *second))
        FuzzEnvironment::fail("a written calibration reads back differently");
    return 0;
}
