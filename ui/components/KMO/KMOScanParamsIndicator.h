#pragma once

#include "ui/components/AScanParamsIndicator.h"

#include <QPointer>

namespace ZData::KMO {
class SKMODataScan;
class SKMODeviceParams;
namespace DS {
class KMORangeSliced;
class KMOScanGenerator;
} // namespace DS
} // namespace ZData::KMO

namespace Ui::Components::KMO {

// The spectrum mode's sweep settings in the status bar: start, stop, points and resolution bandwidth of the
// range the user works on, and in red the tracking generator while it is on ("Generator: S21", or
// "Generator: Point" with its frequency).
class KMOScanParamsIndicator : public AScanParamsIndicator {
    Q_OBJECT

public:
    KMOScanParamsIndicator(ZData::KMO::SKMODataScan* kmo_ds, ZData::KMO::SKMODeviceParams* kmo_dp,
                           QWidget* parent = nullptr);
    ~KMOScanParamsIndicator() override;

    // The range of the selected spectrum view; null: the first range.
    void showRange(ZData::KMO::DS::KMORangeSliced* range);

protected:
    void updateBandwidthLabel() override;
    void updateMark() override;

private:
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    ZData::KMO::SKMODeviceParams* _kmo_dp = nullptr;
    // Both go with the data scan's resources, which may unload before this indicator.
    QPointer<ZData::KMO::DS::KMORangeSliced> _kmo_range;
    QPointer<ZData::KMO::DS::KMOScanGenerator> _generator;
    QMetaObject::Connection _bandwidth_connection;
};

} // namespace Ui::Components::KMO
