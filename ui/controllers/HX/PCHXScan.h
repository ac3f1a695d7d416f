#pragma once

#include "core/services/HX/ds/EHXScanPP.h"
#include "ui/controllers/abstract/APgScanController.h"

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
} // namespace ZData::HX

namespace Ui::Components::HX {
class HXScanParamsIndicator;
class HXProcessIndicator;
} // namespace Ui::Components::HX

namespace Controller::HX {

// The two-port scan page. Beside the shared scan page it keeps the CW box locked until the instrument
// took the switch, and locks time averaging while CW generation runs.
class PCHXScan : public Controller::Abstract::APgScanController {
    Q_OBJECT

public:
    PCHXScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXScan() override;

    void initDependencies() override;

    Ui::Components::HX::HXScanParamsIndicator* scanParamsIndicator() const;
    Ui::Components::HX::HXProcessIndicator* processIndicator() const;

protected:
    bool loadConnections() override;
    QString qualifiedName() const override;
    Ui::Components::AScanParamsIndicator* createScanParamsIndicator() override;
    Ui::Components::AProcessIndicator* createProcessIndicator() override;
    void applyCWModeLocks(bool cw_mode_enabled) override;
    void useCWMode(bool enabled) override;

public slots:
    void slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp);
    void slotCWModeEnabledSent();

private:
    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXDeviceParams* _hx_dp = nullptr;
};

} // namespace Controller::HX
