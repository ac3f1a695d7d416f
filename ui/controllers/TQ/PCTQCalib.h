#pragma once

#include "ui/controllers/abstract/APgCalibController.h"

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
class STQDeviceParams;
} // namespace ZData::TQ

namespace Ui::Components::TQ {
class TQCalibIndicator;
} // namespace Ui::Components::TQ

namespace Controller::TQ {

// The reflectometer calibration page: the shared calibration page on the reflectometer services, with
// open, short and load, writing calibrations into the instrument's preset slots as well.
class PCTQCalib : public Controller::Abstract::APgCalibController {
    Q_OBJECT

public:
    PCTQCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCTQCalib() override;

    void initDependencies() override;

    Ui::Components::TQ::TQCalibIndicator* calibIndicator() const;

protected:
    QString qualifiedName() const override;
    Ui::Components::ACalibIndicator* createCalibIndicator() override;

private:
    ZData::TQ::STQCalibration* _tq_calib = nullptr;
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
    ZData::TQ::STQDeviceParams* _tq_dp = nullptr;
};

} // namespace Controller::TQ
