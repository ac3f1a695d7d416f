#pragma once

#include "core/managers/dm/EDeviceOptions.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QColor>

class QComboBox;
class QPushButton;
class QStackedWidget;

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
class SKMODeviceParams;
namespace DS {
class KMOScanGenerator;
}
} // namespace ZData::KMO

namespace Ui::Components {
class ZDoubleValidator;
class ZFreqLineEdit;
} // namespace Ui::Components

namespace Controller::KMO {

// The tracking generator page: generator mode, output level and target frequency, and the through
// calibration of the S21 mode. Shown only for an instrument that reports RF outputs.
class PCKMOGenerator : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    PCKMOGenerator(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOGenerator() override;

    void initDependencies() override;
    void initPage() override;

    // The colour of an ordinary push button, which the Through button shows when not calibrated.
    const QColor& neutralButtonColor() const { return _neutral_button_color; }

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
    void slotFinishedParsingDeviceParams();
    void slotPostDeviceStartup();
    void slotAllowedRFOIndexesChanged();
    void slotUiModeChanged(int new_index);
    void slotChangedMode();
    void slotUiRFOIndexChanged(int new_index);
    void slotChangedRFOIndex();
    void slotDoThroughCalib();
    void slotRemoveThroughCalib();
    void slotFinishedCalibration();
    void slotUiTargetFreqChanged();
    void slotChangedTargetFreq();
    void slotChangedFreqMinMax();
    void slotLinkClosed();

private:
    void logStep(const char* method) const;
    bool hasWidgets() const;
    // The data scan service's generator of this load, checked.
    ZData::KMO::DS::KMOScanGenerator* generator() const;
    void fillOutputCombo();
    void retextOutputCombo();
    // A through recording runs (it goes on across a lost link).
    bool isRecordingThrough() const;
    // Through button colour and remove button from the calibration state.
    void showCalibrationState();
    // A through step waits for the end of the scan's iteration with both buttons disabled.
    void startThroughStep(const char* log_text, std::function<void()> work);

    ZData::KMO::SKMOCalibration* _kmo_calib = nullptr;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    ZData::KMO::SKMODeviceParams* _kmo_dp = nullptr;
    Ui::Components::ZDoubleValidator* _freq_validator = nullptr;
    QColor _neutral_button_color;

    QComboBox* _mode = nullptr;
    QComboBox* _rfo = nullptr;
    Ui::Components::ZFreqLineEdit* _target_freq = nullptr;
    QStackedWidget* _options = nullptr;
    QPushButton* _do_through = nullptr;
    QPushButton* _remove_through = nullptr;

    // The through recording or removal waiting for the end of the iteration.
    Controller::Abstract::ZRewindHandshake _through_step;
};

} // namespace Controller::KMO
