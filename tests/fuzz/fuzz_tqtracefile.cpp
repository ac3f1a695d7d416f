// Reflectometer trace files. Oracle: an accepted trace holds exactly the points it declares, at most the
// reader's limit, all finite; written back and read again it has the same points (values to the six
// decimals of the file).
#include "FuzzEnvironment.h"
#include "FuzzTracePoints.h"

#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"

#include <cmath>

using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::Formats::TQTracesFormatStratS11Text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    TQTracesFormatStratS11Text strat;
    const std::unique_ptr<TQTraceData> first =
        FuzzEnvironment::readWith(strat, FuzzEnvironment::bytes(data, size));
    if (!first)
        return 0;
    const QVector<ZData::TScanPoint>& points = first->getData();
    if (first->getPoints() > TQTracesFormatStratS11Text::MAX_POINTS ||
        quint32(points.size()) != first->getPoints())
        FuzzEnvironment::fail("an accepted trace does not hold the points it declares");
    for (const ZData::TScanPoint& point : points) {
        if (!std::isfinite(point.value.real()) || !std::isfinite(point.value.imag()))
            FuzzEnvironment::fail("an accepted trace holds a value that is not finite");
    }

    const std::unique_ptr<TQTraceData> second =
        FuzzEnvironment::readWith(strat, FuzzEnvironment::writeWith(strat, *first));
    if (!second || !FuzzTracePoints::samePoints(points, second->getData()))
        FuzzEnvironment::fail("a written trace reads back differently");
    return 0;
}
