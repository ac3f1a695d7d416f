#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "ui/controllers/abstract/APgCalibController.h"

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
} // namespace ZData::HX

namespace Ui::Components::HX {
class HXCalibIndicator;
} // namespace Ui::Components::HX

namespace Controller::HX {

// The two-port calibration page. Beside the shared calibration page it measures the through standard,
// shows the standards of the active scan channels only, hides the preset row of instruments without
// slots and writes no calibration into the instrument.
class PCHXCalib : public Controller::Abstract::APgCalibController {
    Q_OBJECT

public:
    PCHXCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXCalib() override;

    void initDependencies() override;
    void initPage() override;

    Ui::Components::HX::HXCalibIndicator* calibIndicator() const;

protected:
    bool loadConnections() override;
    QString qualifiedName() const override;
    Ui::Components::ACalibIndicator* createCalibIndicator() override;
    QList<TStandardButtons> standardButtons() const override;
    bool hasPresetSlots() const override;

public slots:
    void slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);

private:
    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXDeviceParams* _hx_dp = nullptr;
};

} // namespace Controller::HX
