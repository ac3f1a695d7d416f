#pragma once

#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QColor>
#include <QFileDialog>
#include <QList>

class QAbstractButton;
class QButtonGroup;

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
namespace CAL {
class HXCalibAdjust;
class HXCalibTransfer;
} // namespace CAL
} // namespace ZData::HX

namespace Ui::Components::HX {
class HXCalibIndicator;
} // namespace Ui::Components::HX

namespace Controller::HX {

// The two-port calibration page: measures and removes standards, picks and creates calibration kits,
// saves and loads calibration files and reads the instrument's preset slots. Every step that touches
// the calibration waits for the boundary between two sweeps; the disabled widgets keep a second step
// from starting meanwhile. Places the calibration indicator in the status bar while loaded.
class PCHXCalib : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    PCHXCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXCalib() override;

    void initDependencies() override;
    void initPage() override;

    Ui::Components::HX::HXCalibIndicator* calibIndicator() const { return _calib_indicator; }
    // Null until their button first opens them.
    QFileDialog* saveDialog() const { return _save_dialog; }
    QFileDialog* loadDialog() const { return _load_dialog; }
    QFileDialog* createStandardsDialog() const { return _create_standards_dialog; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public slots:
    void slotRetranslate() override;
    void slotThemeChanged(int theme_index);
    void slotDeviceStartupFinished();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotDoCalib(int calib_type);
    void slotFinishedCalibType(int calib_type);
    void slotCancelledCalibType(int calib_type);
    void slotRemoveCalib(int calib_type);
    void slotFinishedCalibration();
    void slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);
    void slotClearCalibData();
    void slotDownloadCalib();
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotCalibSaveFile();
    void slotProcessCalibSaveFile(int dialog_result);
    void slotCalibLoadFile();
    void slotProcessCalibLoadFile(int dialog_result);
    void slotCalibCreateStandardsFile();
    void slotProcessCalibCreateStandardsFile(int dialog_result);
    void slotCalibOpenStandardsFolder();
    void slotUIChangedCombStandards(int new_index);
    void slotLoadedNewStandards();
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    void logStep(const char* step) const;
    void logLine(QtMsgType type, const QString& text) const;

    void fillPresetsCombo();
    void fillStandardsCombo();
    void clearStandardsCombo();
    void addStandardsComboItem(const QString& path);
    void updateCalibButtonsColors();
    void updateKitFileLabel();

    // The widgets no second step may use while one runs, beside the measure and remove buttons.
    QList<QWidget*> busySet() const;
    void setBusySetEnabled(bool enabled);
    void setGroupsEnabled(bool enabled);
    // Slot combo, download and upload after a preset read: usable while the slots are known, only the
    // download (of the factory slot) while none were reported.
    void updateSlotControls();
    // Drops the steps still waiting for the end of a sweep and gives back what they disabled.
    void cancelPendingSteps();
    // Opens the dialog in dir, or in the current folder when dir is missing.
    void openDialogIn(QFileDialog* dialog, const QString& dir, const QString& missing_text);
    void openLocalPath(const QString& path, const QString& failure_text) const;
    // The calibration file dialogs start in the instrument's calibration folder.
    void openInDeviceDir(QFileDialog* dialog);
    // The dialog in slot, built on first use (null while the page has no form): building the three when
    // the preset loaded cost a noticeable share of the start-up.
    QFileDialog* builtDialog(QFileDialog*& slot, QFileDialog::AcceptMode accept_mode,
                             QFileDialog::FileMode file_mode, const QString& default_suffix,
                             void (PCHXCalib::*finished)(int));

    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::CAL::HXCalibAdjust* _hx_calib_adjust = nullptr;
    ZData::HX::CAL::HXCalibTransfer* _hx_calib_transfer = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXDeviceParams* _hx_dp = nullptr;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QFileDialog* _create_standards_dialog = nullptr;
    QButtonGroup* _do_calib_group = nullptr;
    QButtonGroup* _remove_calib_group = nullptr;
    QColor _default_button_color;
    Ui::Components::HX::HXCalibIndicator* _calib_indicator = nullptr;

    // One per kind of step: a removal may wait while "Remove all" or a preset read is asked for.
    Controller::Abstract::ZRewindHandshake _do_step;
    Controller::Abstract::ZRewindHandshake _remove_step;
    Controller::Abstract::ZRewindHandshake _clear_step;
    Controller::Abstract::ZRewindHandshake _download_step;
};

} // namespace Controller::HX
