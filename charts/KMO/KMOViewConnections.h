#pragma once

#include <QList>
#include <QMetaObject>
#include <functional>

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
class SKMOTraces;
} // namespace ZData::KMO

namespace ZChart::KMO {
class ZKMOChartView;
}

// What a spectrum chart view listens to, connected to its slots.
namespace ZChart::KMO::KMOViewConnections {

// The traces service's restore and the traces store's announcements, to the view's trace slots; nothing
// without the service, only the restore without a store.
QList<QMetaObject::Connection> traces(ZKMOChartView* view, ZData::KMO::SKMOTraces* traces);

// While the view is active: the data scan's range data, cleared buffers and last slices, the changes of
// the view's range (also to range_changed), its configuration, its chart's plot area and, for the view of
// the first range, the generator's mode and the finished or dropped calibration. Services may be missing.
QList<QMetaObject::Connection> active(ZKMOChartView* view, ZData::KMO::SKMODataScan* data_scan,
                                      ZData::KMO::SKMOCalibration* calibration,
                                      const std::function<void()>& range_changed);

} // namespace ZChart::KMO::KMOViewConnections
