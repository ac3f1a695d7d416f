#pragma once

#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/EParseScanRangeOptions.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"
#include "ui/controllers/abstract/ZScanRangeFields.h"

class QIntValidator;

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
} // namespace ZData::HX

namespace Ui::Components {
class ZDoubleValidator;
namespace HX {
class HXScanParamsIndicator;
class HXProcessIndicator;
} // namespace HX
} // namespace Ui::Components

namespace Controller::HX {

// The two-port scan page: sweep range, points, bandwidth, electrical delay, CW output, time averaging and
// reference resistance; owns the mode's two status-bar indicators while loaded. Point count and bandwidth
// are applied between two sweeps.
class PCHXScan : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    PCHXScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXScan() override;

    void initDependencies() override;
    void initPage() override;

    Ui::Components::HX::HXScanParamsIndicator* scanParamsIndicator() const { return _scan_params_indicator; }
    Ui::Components::HX::HXProcessIndicator* processIndicator() const { return _process_indicator; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void refreshControls() override;

public slots:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option);
    void slotChangedBandwidthIndex(int new_index);
    void slotCombBandwidthChanged(int new_index);
    void slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp);
    void slotUiChangedElDelayValue();
    void slotUiChangedApplyElDelay();
    void slotUiChangedCWModeValue();
    void slotUiChangedUseCWMode();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotCWModeEnabledSent();
    void slotUiChangedTimeAvgWindowSize();
    void slotUiChangedApplyTimeAvg();
    void slotUiChangedRefResistValue();
    void slotUiChangedApplyRefResist();

private:
    void logStep(const char* step) const;
    void applyPoints(quint32 points);
    void applyBandwidth(int index);
    // Drops the handshakes still waiting and gives their combos back.
    void cancelPendingChanges();
    void refreshElDelay();
    void refreshCWMode();
    void refreshTimeAvg();
    void refreshRefResist();

    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXDeviceParams* _hx_dp = nullptr;
    Ui::Components::ZDoubleValidator* _cw_mode_validator = nullptr;
    QIntValidator* _el_delay_validator = nullptr;
    QIntValidator* _ref_resist_validator = nullptr;
    Ui::Components::HX::HXScanParamsIndicator* _scan_params_indicator = nullptr;
    Ui::Components::HX::HXProcessIndicator* _process_indicator = nullptr;

    // Start, stop, centre and span with their validators.
    Controller::Abstract::ZScanRangeFields _range_fields;
    Controller::Abstract::ZRewindHandshake _points_change;
    Controller::Abstract::ZRewindHandshake _bandwidth_change;
};

} // namespace Controller::HX
