// Spectrum trace files. Oracle: an accepted trace holds exactly the points it declares, at most the
// reader's limit, every frequency and level finite, no frequency negative; written back and read again it
// has the same points (levels to the six decimals of the file, frequencies to the whole Hz the file
// carries).
#include "FuzzEnvironment.h"

#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

#include <cmath>

using ZData::KMO::DS::KMOScanPoint;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::Formats::KMOTracesFormatStratS11Text;

namespace {

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance + 1e-6 * std::abs(a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    KMOTracesFormatStratS11Text strat;
    const std::unique_ptr<KMOTraceData> first =
        FuzzEnvironment::readWith(strat, FuzzEnvironment::bytes(data, size));
    if (!first)
        return 0;
    const QVector<KMOScanPoint>& points = first->getData();
    if (first->getPoints() > KMOTracesFormatStratS11Text::MAX_POINTS ||
        quint32(points.size()) != first->getPoints())
        FuzzEnvironment::fail("an accepted trace does not hold the points it declares");
    for (const KMOScanPoint& point : points) {
        if (!std::isfinite(point.freq) || point.freq < 0.0f || !std::isfinite(point.level))
            FuzzEnvironment::fail("an accepted trace holds a point that is no number");
    }

    const std::unique_ptr<KMOTraceData> second =
        FuzzEnvironment::readWith(strat, FuzzEnvironment::writeWith(strat, *first));
    if (!second || second->getData().size() != points.size())
        FuzzEnvironment::fail("a written trace reads back with other points");
    for (int i = 0; i < points.size(); ++i) {
        const KMOScanPoint& a = points.at(i);
        const KMOScanPoint& b = second->getData().at(i);
        // The file holds whole Hz of the float's value: one Hz off, then the float's own rounding.
        if (!near(double(a.freq), double(b.freq), 2e-6 + std::abs(double(a.freq)) * 1e-7) ||
            !near(double(a.level), double(b.level), 1e-6))
            FuzzEnvironment::fail("a written trace reads back with other points");
    }
    return 0;
}
