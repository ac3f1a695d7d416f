#pragma once

#include <QLabel>
#include <QPointer>

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
namespace DS {
class KMOScanGenerator;
}
} // namespace ZData::KMO

namespace Ui::Components::KMO {

// The spectrum mode's calibration line at the left of the status bar, in the vector modes' letters:
// "Through" while a through calibration corrects the sweep, "No calibration" while the generator tracks
// (S21) without one, nothing otherwise. The table is gone with the link, so nothing waits for it.
class KMOCalibIndicator : public QLabel {
    Q_OBJECT

public:
    KMOCalibIndicator(ZData::KMO::SKMOCalibration* kmo_calib, ZData::KMO::SKMODataScan* kmo_ds,
                      QWidget* parent = nullptr);

    // A through table corrects the sweep of the first range.
    bool isThroughApplied() const;

public slots:
    void refresh();

private:
    ZData::KMO::SKMOCalibration* _kmo_calib = nullptr;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    // Goes with the data scan's resources, which may unload before this indicator.
    QPointer<ZData::KMO::DS::KMOScanGenerator> _generator;
};

} // namespace Ui::Components::KMO
