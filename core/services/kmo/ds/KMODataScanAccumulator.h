#pragma once

#include "core/common/ITaggable.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QVector>
#include <memory>

namespace ZData::KMO {
class SKMODataScan;
}

namespace ZData::KMO::DS {

class KMORangeSliced;

// The points of one spectrum range as its slices arrive; owns the range.
class KMODataScanAccumulator : public ZCore::ITaggable {
public:
    static constexpr int RESERVED_POINTS = 1000;

    KMODataScanAccumulator(ZData::KMO::SKMODataScan* kmo_ds, EKMORangeNo range_no);
    ~KMODataScanAccumulator() override;
    KMODataScanAccumulator(const KMODataScanAccumulator&) = delete;
    KMODataScanAccumulator& operator=(const KMODataScanAccumulator&) = delete;

    // "KMODataScanAccumulator [ EKMORangeNo::FIRST ]" and so on.
    QString tag() const override;

    KMORangeSliced* getRangeSliced() const { return _range_sliced.get(); }
    EKMORangeNo getRangeNo() const { return _range_no; }

    // Puts count points of the slice at index start on; the data grows to the slice's end with (0, 0)
    // in any gap. A slice reaching past the range's points (or with fewer points than its count) is
    // cut to what fits, with one warning until the next clear.
    void addSlice(const QVector<KMOScanPoint>& points, quint16 start, quint16 count);

    const QVector<KMOScanPoint>& getData() const { return _data; }
    bool hasData() const { return _has_data; }
    void clear();

private:
    void warnCut(quint16 start, quint16 count, int given, quint32 kept);

    ZData::KMO::SKMODataScan* _kmo_ds;
    std::unique_ptr<KMORangeSliced> _range_sliced;
    EKMORangeNo _range_no;
    QVector<KMOScanPoint> _data;
    bool _has_data = false;
    bool _cut_warned = false;
};

} // namespace ZData::KMO::DS
