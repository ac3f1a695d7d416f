// Option strings of the options reply: entries split at ";", key and values at "=" and "," as the
// device manager does, through the two-port device parameters and every option parser. Oracle: an
// accepted bandwidth list holds only finite, positive 32-bit Hz values, one per value at its position; an
// accepted scan range does not run downwards.
#include "FuzzEnvironment.h"

#include "core/managers/dp/DPParseBW.h"
#include "core/managers/dp/DPParsePC.h"
#include "core/managers/dp/DPParsePR.h"
#include "core/managers/dp/DPParseRFI.h"
#include "core/managers/dp/DPParseRFO.h"
#include "core/managers/dp/DPParseSR.h"
#include "core/services/HX/SHXDeviceParams.h"

#include <cmath>

using namespace ZData::DP;

namespace {

void checkBandwidths(const QVector<float>& bandwidths)
{
    for (float hz : bandwidths) {
        if (!std::isfinite(hz) || hz <= 0.0f || hz >= 4294967296.0f)
            FuzzEnvironment::fail("an accepted bandwidth is no 32-bit Hz value");
    }
}

void checkRange(const std::optional<quint64>& lower, const std::optional<quint64>& upper)
{
    if (lower.has_value() != upper.has_value())
        FuzzEnvironment::fail("only one scan limit is set");
    if (lower && *lower > *upper)
        FuzzEnvironment::fail("an accepted scan range runs downwards");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    auto& params = ZData::HX::SHXDeviceParams::instance();
    static const bool loaded = (params.load(), true);
    Q_UNUSED(loaded)
    params.clearData();
    const QString text = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    for (const QStringRef& entry : text.splitRef(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int equals = entry.indexOf(QLatin1Char('='));
        const QStringRef key = equals < 0 ? entry : entry.left(equals);
        const QVector<QStringRef> values =
            (equals < 0 ? entry : entry.mid(equals + 1)).split(QLatin1Char(','), Qt::KeepEmptyParts);
        params.parseDeviceParam(key, values);

        QVector<float> bandwidths;
        if (DPParseBW().parse(values, &bandwidths).ok) {
            checkBandwidths(bandwidths);
            if (bandwidths.size() != values.size())
                FuzzEnvironment::fail("an accepted bandwidth list moved its entries");
        }
        std::optional<quint64> lower;
        std::optional<quint64> upper;
        DPParseSR().parse(values, &lower, &upper);
        checkRange(lower, upper);
        std::optional<quint16> slice_points;
        DPParsePC().parse(values, &slice_points);
        std::optional<quint32> presets;
        DPParsePR().parse(values, &presets);
        QByteArray ports;
        DPParseRFI().parse(values, &ports);
        DPParseRFO().parse(values, &ports);
    }
    checkBandwidths(params.getBandwidths());
    checkRange(params.getScanRangeMin(), params.getScanRangeMax());
    return 0;
}
