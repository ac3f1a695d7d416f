/*
 * Base of a mark's data strategy: chart points come from the host's series at the mark's series
 * index, and the range helpers derive frequencies only from the subclass's point count and range
 * ends.
 */
#include "charts/abstract/marks/AMarkSource.h"

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "core/common/ZAssert.h"

#include <algorithm>
#include <cmath>

namespace ZChart::Marks {

AMarkSource::AMarkSource(AMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
}

AMarkSource::~AMarkSource() = default;

QPointF AMarkSource::chartPointAt(int index) const
{
    const IMarkHost* host = _target_mark ? _target_mark->host() : nullptr;
    if (!host)
        return QPointF(0.0, 0.0);
    return host->seriesPointAt(_target_mark->getSeriesIndex(), index);
}

std::optional<double> AMarkSource::gridFrequency(int index) const
{
    const int count = pointCount();
    const double start = rangeStart();
    const double stop = rangeStop();
    if (count <= 0 || !std::isfinite(start) || !std::isfinite(stop) || stop < start)
        return std::nullopt;
    // A single point takes the start, which also keeps the division below away from zero.
    if (count == 1)
        return start;
    // Points are spread evenly from start to stop: with 101 points over 100..200 MHz, index 50
    // gives 150 MHz, and indices outside 0..100 are clamped to the ends.
    return start + (stop - start) * double(std::clamp(index, 0, count - 1)) / double(count - 1);
}

bool AMarkSource::coversFrequency(double mhz) const
{
    const int count = pointCount();
    const double start = rangeStart();
    const double stop = rangeStop();
    if (count <= 0 || !std::isfinite(mhz) || !std::isfinite(start) || !std::isfinite(stop) || stop < start)
        return false;
    // With 11 points over 100..110 MHz the half step is 0.5 MHz, so roughly 99.5 to 110.5 MHz
    // count as covered.
    const double half_step = count > 1 ? 0.5 * (stop - start) / double(count - 1) : 0.0;
    // A hertz of slack for the rounding of MHz values.
    const double slack = half_step + 1e-6;
    return mhz >= start - slack && mhz <= stop + slack;
}

} // namespace ZChart::Marks
