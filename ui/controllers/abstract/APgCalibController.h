#pragma once

#include "core/managers/dm/EDeviceOptions.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/ZModeServices.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QColor>
#include <QFileDialog>
#include <QList>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace ZData::Abstract {
class ACalibAdjust;
class ASVectorCalibration;
class ASVectorDeviceParams;
class ASweepDataScan;
} // namespace ZData::Abstract

namespace Ui::Components {
class ACalibIndicator;
}

namespace Controller::Abstract {

class ICalibPageServices;

// Base of the vector modes' calibration pages: measures and removes standards, picks and creates
// calibration kits, saves and loads calibration files, reads the instrument's preset slots and writes
// into them. Every step that touches the calibration waits for the boundary between two sweeps; the
// disabled widgets keep a second step from starting meanwhile. Places the mode's calibration indicator
// in the status bar while loaded. The widgets are the form's, named with the mode's prefix
// ("b_<mode>_calib_do_open"); the mode's services are reached through ICalibPageServices.
class APgCalibController : public APgController {
    Q_OBJECT

public:
    struct TWidgets {
        QPushButton* remove_all = nullptr;
        QPushButton* download = nullptr;
        QPushButton* upload = nullptr;
        QPushButton* open_file = nullptr;
        QPushButton* save_file = nullptr;
        QPushButton* create_standards = nullptr;
        QPushButton* open_standards_dir = nullptr;
        QComboBox* standards = nullptr;
        QComboBox* slot = nullptr;
        QLabel* loaded_source_name = nullptr;
        QLabel* kit_file_name = nullptr;
        QLabel* device_calib_title = nullptr;
        QLabel* slot_title = nullptr;
        QHBoxLayout* slot_row = nullptr;
    };

    // A measure button and its remove button: the object name's standard ("open") and the calibration
    // type bit they stand for.
    struct TStandardButtons {
        const char* standard;
        int calib_type;
    };

    // mode: the prefix of the mode's widget and member names ("tq").
    APgCalibController(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id,
                       const QString& mode);
    ~APgCalibController() override;

    void initPage() override;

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

    // "Controller::<mode>::<class>", the prefix of the step lines.
    virtual QString qualifiedName() const = 0;
    // The mode's indicator, made with every load.
    virtual Ui::Components::ACalibIndicator* createCalibIndicator() = 0;
    // The standards with a measure and a remove button; open, short and load unless the mode has more.
    virtual QList<TStandardButtons> standardButtons() const;
    // Whether the connected instrument has preset slots to show.
    virtual bool hasPresetSlots() const { return true; }

    // The preset's services of the class, checked; kept in the mode's pointers and in the base's, with
    // the mode's adapter Services (made on the calibration service) for the rest.
    template <typename Services, typename Calib, typename Scan, typename Params>
    void takeServices(ZData::EDeviceClasses device_class, Calib*& calib, Scan*& ds, Params*& dp)
    {
        takeModeServices(device_class, _mode, calib, ds, dp);
        _calib = calib;
        _ds = ds;
        _dp = dp;
        _services = std::make_unique<Services>(calib);
    }

    void logStep(const char* method) const;
    void logLine(QtMsgType type, const QString& text) const;
    void updateCalibButtonsColors();
    void setGroupsEnabled(bool enabled);

    ZData::Abstract::ASVectorCalibration* _calib = nullptr;
    ZData::Abstract::ASweepDataScan* _ds = nullptr;
    ZData::Abstract::ASVectorDeviceParams* _dp = nullptr;
    std::unique_ptr<ICalibPageServices> _services;
    // The kit holder of the calibration service's load; null while unloaded.
    ZData::Abstract::ACalibAdjust* _calib_adjust = nullptr;
    const QString _mode;
    TWidgets _w;
    QButtonGroup* _do_calib_group = nullptr;
    QButtonGroup* _remove_calib_group = nullptr;
    Ui::Components::ACalibIndicator* _calib_indicator = nullptr;

public slots:
    void slotRetranslate() override;
    void slotThemeChanged(int theme_index);
    void slotDeviceStartupFinished();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotDoCalib(int calib_type);
    void slotFinishedCalibType(int calib_type);
    void slotCancelledCalibType(int calib_type);
    void slotAbandonedCalibType(int calib_type);
    void slotRemoveCalib(int calib_type);
    void slotFinishedCalibration();
    void slotClearCalibData();
    void slotDownloadCalib();
    void slotUploadCalib();
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();
    // Any transfer sequence, also one the page did not ask for: the page is locked until it ends, in
    // whatever outcome.
    void slotTransferStarted();
    void slotTransferEnded();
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
    void findWidgets();
    bool hasWidgets() const;

    void fillPresetsCombo();
    void fillStandardsCombo();
    void clearStandardsCombo();
    void addStandardsComboItem(const QString& path);
    void updateKitFileLabel();
    void showSourceText();

    // The widgets no second step may use while one runs, beside the measure and remove buttons and the
    // two transfer buttons.
    QList<QWidget*> busySet() const;
    // Enabling gives the transfer buttons and the slot combo back by the slot rules.
    void setBusySetEnabled(bool enabled);
    // Slot combo, download and upload: usable while real slots are known; only the download (of the
    // factory slot) while none were reported; the upload only onto a slot above 0.
    void updateSlotControls();
    // The chosen slot; -1 when the combo holds none.
    int currentSlot() const;
    // Everything but the groups is locked for a transfer, the button shows it in yellow.
    void lockForTransfer(QPushButton* button);
    // Asks for a transfer of the chosen slot after the sweep.
    void startTransfer(bool send);
    // Everything usable again, the transfer buttons in their idle look.
    void unlockAfterTransfer();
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
                             void (APgCalibController::*finished)(int));

    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QFileDialog* _create_standards_dialog = nullptr;
    QColor _default_button_color;
    QSpacerItem* _slot_spacer = nullptr;

    // One per kind of step: a removal may wait while "Remove all" or a transfer is asked for.
    ZRewindHandshake _do_step;
    ZRewindHandshake _remove_step;
    ZRewindHandshake _clear_step;
    ZRewindHandshake _transfer_step;
};

} // namespace Controller::Abstract
