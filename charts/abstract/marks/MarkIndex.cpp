/*
 * Maps an axis value to the nearest point index, either on a sweep's frequency grid or on the
 * power-of-two distance-to-fault vector, and tests whether a point lies in a widened axis window.
 * Every index result stays within 0 .. last.
 */
#include "charts/abstract/marks/MarkIndex.h"

#include "core/common/modules/ZMath.h"

#include <algorithm>
#include <cmath>

namespace ZChart::Marks {

namespace {
constexpr double MIN_FREQUENCY_STEP = 1e-9; // MHz
}

int nearestGridIndex(double value, double lo, double hi, double step, int last)
{
    // A grid with at most one point, a NaN value, or a step that is zero, negative or infinite
    // returns 0 before anything is divided.
    if (last <= 0 || std::isnan(value) || !std::isfinite(step) || step <= 0.0)
        return 0;
    value = std::max(std::min(value, hi), lo);
    // Example: lo 100, step 0.5, value 101.3 gives 1.3 / 0.5 = 2.6, which rounds to 3.
    const double index = std::round((value - lo) / step);
    // Infinite limits can make the quotient NaN (infinity minus infinity); that case also gives 0.
    if (std::isnan(index))
        return 0;
    return int(std::max(0.0, std::min(index, double(last))));
}

int frequencyIndex(double value, double start, double stop, int count)
{
    const int last = count - 1;
    if (last <= 0)
        return 0;
    // Example: 101 points from 100 to 200 MHz give a 1 MHz step. A zero span would give step 0,
    // which nearestGridIndex rejects.
    const double step = std::max((stop - start) / last, MIN_FREQUENCY_STEP);
    return nearestGridIndex(value, start, stop, step, last);
}

int dtfLength(int count)
{
    return count > 0 ? int(ZCore::UtilityModules::ZMath::nextPowerOfTwo(quint32(count))) : 0;
}

int dtfIndex(double value, double lo, double hi, int count)
{
    const int length = dtfLength(count);
    if (length <= 0)
        return 0;
    // Example: count 300 gives length 512 and last index 511, but the step is (hi - lo) / 512, not
    // / 511.
    return nearestGridIndex(value, lo, hi, (hi - lo) / length, length - 1);
}

bool insideWindow(double px, double py, double x0, double x1, double y0, double y1, double wx, double wy)
{
    // Example: wx 0.005 on a 0 .. 1000 span adds 5 on each side.
    const double mx = (x1 - x0) * wx;
    const double my = (y1 - y0) * wy;
    return x0 - mx <= px && px <= x1 + mx && y0 - my <= py && py <= y1 + my;
}

} // namespace ZChart::Marks
