#pragma once

#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"

#include <array>
#include <memory>

// The spectrum traces service as far as the trace formatters, the fill strategy and the trace holder
// see it: four real ranges (FIRST 100 to 102 MHz, 3 points, bandwidth index 2), the current points
// of each, the curve a chart view last drew and the device's bandwidth list.
class KMOTracesHostStub : public ZData::KMO::TrM::IKMOTracesHost {
public:
    using RangeNo = ZData::KMO::EKMORangeNo;
    using Point = ZData::KMO::DS::KMOScanPoint;

    KMOTracesHostStub()
    {
        for (size_t i = 0; i < ranges.size(); ++i) {
            ranges[i] = std::make_unique<ZData::KMO::DS::KMORangeSliced>(RangeNo(i));
            ranges[i]->setStart(100e6, false);
            ranges[i]->setStop(102e6, false);
            ranges[i]->setPoints(3, false);
            ranges[i]->setBWIndex(2);
        }
    }

    const ZData::DS::ARangeSliced* getScanRange() const override { return getRange(RangeNo::FIRST); }
    const ZData::KMO::DS::KMORangeSliced* getRange(RangeNo range_no) const override
    {
        return with_ranges && size_t(range_no) < ranges.size() ? ranges[size_t(range_no)].get() : nullptr;
    }
    void copyScanData(RangeNo range_no, QVector<Point>& out) const override
    {
        out = size_t(range_no) < data.size() ? data[size_t(range_no)] : QVector<Point>();
    }
    QVector<Point> getShownData() const override { return shown; }
    QVector<float> getBandwidths() const override { return bandwidths; }
    int getBandwidthIdx() const override { return getRangeBandwidthIdx(RangeNo::FIRST); }
    float getRefResistance() const override { return 0.0f; }

    ZData::KMO::DS::KMORangeSliced& range(RangeNo range_no) { return *ranges[size_t(range_no)]; }

    std::array<std::unique_ptr<ZData::KMO::DS::KMORangeSliced>, 4> ranges;
    std::array<QVector<Point>, 4> data;
    QVector<Point> shown;
    QVector<float> bandwidths{1000.0f, 3000.0f, 10000.0f, 30000.0f};
    // False: the data scan is unloaded and no range exists.
    bool with_ranges = true;
};
