#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/EParseScanRangeOptions.h"
#include "ui/controllers/abstract/ZComboChange.h"
#include "ui/controllers/abstract/ZModeServices.h"
#include "ui/controllers/abstract/ZScanRangeFields.h"

class QCheckBox;
class QComboBox;
class QIntValidator;
class QSpinBox;

namespace ZData::Abstract {
class ASScanDeviceParams;
class ASVectorCalibration;
class ASweepDataScan;
} // namespace ZData::Abstract

namespace Ui::Components {
class AProcessIndicator;
class AScanParamsIndicator;
class ClampedLineEdit;
class ZDoubleValidator;
class ZFreqLineEdit;
} // namespace Ui::Components

namespace Controller::Abstract {

// Base of the vector modes' scan pages: sweep range, points, bandwidth, electrical delay, CW output, time
// averaging and reference resistance, written straight into the mode's services and shown back from them;
// the mode's two status-bar indicators while loaded. Point count and bandwidth are applied between two
// sweeps. The widgets are the form's, named with the mode's prefix ("le_<mode>_scan_start").
class APgScanController : public APgController {
    Q_OBJECT

public:
    struct TWidgets {
        Ui::Components::ZFreqLineEdit* start = nullptr;
        Ui::Components::ZFreqLineEdit* stop = nullptr;
        Ui::Components::ZFreqLineEdit* center = nullptr;
        Ui::Components::ZFreqLineEdit* span = nullptr;
        QComboBox* points = nullptr;
        QComboBox* band = nullptr;
        Ui::Components::ClampedLineEdit* el_delay_value = nullptr;
        QCheckBox* el_delay_enabled = nullptr;
        Ui::Components::ZFreqLineEdit* cw_mode_value = nullptr;
        QCheckBox* cw_mode_enabled = nullptr;
        QSpinBox* time_avg_value = nullptr;
        QCheckBox* time_avg_enabled = nullptr;
        Ui::Components::ClampedLineEdit* ref_resist_value = nullptr;
        QCheckBox* ref_resist_enabled = nullptr;
    };

    // mode: the prefix of the mode's widget and member names ("tq").
    APgScanController(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id,
                      const QString& mode);
    ~APgScanController() override;

    void initPage() override;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void refreshControls() override;

    // "Controller::<mode>::<class>", the prefix of the step lines.
    virtual QString qualifiedName() const = 0;
    // The mode's indicators, made with every load.
    virtual Ui::Components::AScanParamsIndicator* createScanParamsIndicator() = 0;
    virtual Ui::Components::AProcessIndicator* createProcessIndicator() = 0;
    // After the shared CW rules: the mode locks its further controls while CW generation runs.
    virtual void applyCWModeLocks(bool cw_mode_enabled) { Q_UNUSED(cw_mode_enabled) }
    // Hands the user's CW switch to the mode's data scan service.
    virtual void useCWMode(bool enabled) = 0;

    // The preset's services of the class, checked; kept in the mode's pointers and in the base's.
    template <typename Calib, typename Scan, typename Params>
    void takeServices(ZData::EDeviceClasses device_class, Calib*& calib, Scan*& ds, Params*& dp)
    {
        takeModeServices(device_class, _mode, calib, ds, dp);
        _calib = calib;
        _ds = ds;
        _dp = dp;
    }

    void logStep(const char* method) const;
    // A bit of the data scan's correction flags changed.
    void postProcessChanged(quint16 changing_pp);

    ZData::Abstract::ASVectorCalibration* _calib = nullptr;
    ZData::Abstract::ASweepDataScan* _ds = nullptr;
    ZData::Abstract::ASScanDeviceParams* _dp = nullptr;
    const QString _mode;
    TWidgets _w;
    Ui::Components::AScanParamsIndicator* _scan_params_indicator = nullptr;
    Ui::Components::AProcessIndicator* _process_indicator = nullptr;

public slots:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option);
    void slotChangedBandwidthIndex(int new_index);
    void slotCombBandwidthChanged(int new_index);
    void slotUiChangedElDelayValue();
    void slotUiChangedApplyElDelay();
    void slotUiChangedCWModeValue();
    void slotUiChangedUseCWMode();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    // A standard's measurement started or ended: the fields that change the grid follow it.
    void slotMeasuringStandard(bool measuring);
    void slotUiChangedTimeAvgWindowSize();
    void slotUiChangedApplyTimeAvg();
    void slotUiChangedRefResistValue();
    void slotUiChangedApplyRefResist();

private:
    void findWidgets();
    bool hasWidgets() const;
    // The scan service with its check line; null when it is missing or the form lacks the widgets.
    ZData::Abstract::ASweepDataScan* checkedScan() const;
    // Drops the handshakes still waiting and gives their combos back.
    void cancelPendingChanges();
    bool isMeasuringStandard() const;
    // Range, points and bandwidth: locked while CW runs or a standard is measured.
    void applyGridLocks(bool cw_mode_enabled);
    void refreshElDelay();
    void refreshCWMode();
    void refreshTimeAvg();
    void refreshRefResist();

    Ui::Components::ZDoubleValidator* _cw_mode_validator = nullptr;
    QIntValidator* _el_delay_validator = nullptr;
    QIntValidator* _ref_resist_validator = nullptr;

    // Start, stop, centre and span with their validators.
    ZScanRangeFields _range_fields;
    ZComboChange _points_change;
    ZComboChange _bandwidth_change;
};

} // namespace Controller::Abstract
