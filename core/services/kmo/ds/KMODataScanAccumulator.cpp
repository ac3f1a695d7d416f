/*
 * Builds the point vector of one spectrum range from slices as they arrive. Each slice is written
 * at its own start index and cut to the range's point count. A clear empties the data and re-arms
 * the single cut warning.
 */
#include "core/services/kmo/ds/KMODataScanAccumulator.h"

#include "core/common/ZAssert.h"
#include "core/services/abstract/ds/SliceWrite.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include <QDebug>

#include <algorithm>

namespace ZData::KMO::DS {

KMODataScanAccumulator::KMODataScanAccumulator(ZData::KMO::SKMODataScan* kmo_ds, EKMORangeNo range_no)
    : _kmo_ds(kmo_ds), _range_sliced(std::make_unique<KMORangeSliced>(range_no)), _range_no(range_no)
{
    Z_ASSERT((_kmo_ds) != nullptr);
    // Room for a full range of points, so the usual slices do not reallocate.
    _data.reserve(RESERVED_POINTS);
}

KMODataScanAccumulator::~KMODataScanAccumulator() = default;

QString KMODataScanAccumulator::tag() const
{
    return QStringLiteral("KMODataScanAccumulator [ %1 ]").arg(EnumPrinter::toString(_range_no));
}

void KMODataScanAccumulator::addSlice(const QVector<KMOScanPoint>& points, quint16 start, quint16 count)
{
    // The reply's point count is the instrument's word, not the request's: the end is computed in 32
    // bits (start + count can pass 65535) and kept within the range's points and the points given.
    const quint32 range_points = _range_sliced->getPoints();
    const quint32 given = std::min<quint32>(count, quint32(points.size()));
    // Example: start 900, count 200, 200 points given, range of 1000 points: given is 200, end is
    // min(1100, 1000) = 1000, kept is 100 < 200, so one warning and only 100 points are written. A
    // start at or past the range's end keeps 0.
    const quint32 end = std::min<quint32>(quint32(start) + given, range_points);
    const quint32 kept = end > start ? end - start : 0;
    if (kept < count)
        warnCut(start, count, points.size(), kept);
    if (kept > 0)
        ZData::DS::writeSlice(_data, points, int(start), int(kept));
    // Set even when nothing was kept, so a fully cut slice still counts as received data.
    _has_data = true;
}

void KMODataScanAccumulator::warnCut(quint16 start, quint16 count, int given, quint32 kept)
{
    if (_cut_warned)
        return;
    // Set before logging, so only the first cut after a clear is reported.
    _cut_warned = true;
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> slice cut: start " << start << ", count " << count
                                   << ", points given " << given << ", range points "
                                   << _range_sliced->getPoints() << ", kept " << kept;
}

void KMODataScanAccumulator::clear()
{
    _has_data = false;
    _data.clear();
    _cut_warned = false;
}

} // namespace ZData::KMO::DS
