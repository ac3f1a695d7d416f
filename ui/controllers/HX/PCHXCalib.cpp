#include "ui/controllers/HX/PCHXCalib.h"

#include "core/common/DesktopOpener.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/common/modules/UI.h"
#include "core/common/modules/ZMath.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/EHXCalibrationType.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibStore.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/FileDialogs.h"
#include "ui/components/HX/HXCalibIndicator.h"
#include "ui/components/StatusBarSlots.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/shared/PCShSettings.h"
#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDirIterator>
#include <QFileDialog>
#include <QPointer>
#include <QSignalBlocker>

namespace Controller::HX {

namespace {

namespace Path = ZCore::UtilityModules::Path;
namespace UIUtil = ZCore::UtilityModules::UI;
using ZData::HX::CAL::EHXCalibrationType;

constexpr EHXCalibrationType CALIB_TYPES[] = {EHXCalibrationType::OPEN, EHXCalibrationType::SHORT,
                                              EHXCalibrationType::LOAD, EHXCalibrationType::THROUGH};

QString typeText(int calib_type)
{
    return EnumPrinter::toString<EHXCalibrationType>(static_cast<EHXCalibrationType>(calib_type));
}

template <typename T> void deleteAndClear(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

PCHXCalib::PCHXCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXCalib");
}

// The pending steps drop themselves with their handshakes; the widgets belong to the main window.
PCHXCalib::~PCHXCalib() = default;

void PCHXCalib::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

void PCHXCalib::logLine(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

void PCHXCalib::initDependencies()
{
    logStep("Controller::HX::PCHXCalib::initDependencies");
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_calib = preset ? qobject_cast<ZData::HX::SHXCalibration*>(preset->cb()) : nullptr;
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = preset ? qobject_cast<ZData::HX::SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = preset ? qobject_cast<ZData::HX::SHXDeviceParams*>(preset->dp()) : nullptr;
    Z_ASSERT((_hx_dp) != nullptr);
}

void PCHXCalib::initPage()
{
    logStep("Controller::HX::PCHXCalib::initPage");
    APgController::initPage();
    if (!_ui)
        return;
    _ui->b_hx_calib_upload->hide();
    _default_button_color = _ui->b_hx_calib_do_open->palette().color(QPalette::Button);
    _do_calib_group = new QButtonGroup(this);
    _do_calib_group->addButton(_ui->b_hx_calib_do_open, EHXCalibrationType::OPEN);
    _do_calib_group->addButton(_ui->b_hx_calib_do_short, EHXCalibrationType::SHORT);
    _do_calib_group->addButton(_ui->b_hx_calib_do_load, EHXCalibrationType::LOAD);
    _do_calib_group->addButton(_ui->b_hx_calib_do_through, EHXCalibrationType::THROUGH);
    _remove_calib_group = new QButtonGroup(this);
    _remove_calib_group->addButton(_ui->b_hx_calib_remove_open, EHXCalibrationType::OPEN);
    _remove_calib_group->addButton(_ui->b_hx_calib_remove_short, EHXCalibrationType::SHORT);
    _remove_calib_group->addButton(_ui->b_hx_calib_remove_load, EHXCalibrationType::LOAD);
    _remove_calib_group->addButton(_ui->b_hx_calib_remove_through, EHXCalibrationType::THROUGH);
}

bool PCHXCalib::loadConnections()
{
    logStep("Controller::HX::PCHXCalib::loadConnections");
    ZData::MDevice& device = ZData::MDevice::instance();
    _connections << connect(&device, &ZData::MDevice::signalStartupFinished, this,
                            &PCHXCalib::slotDeviceStartupFinished);
    _connections << connect(&device, &ZData::MDevice::signalGotDeviceParam, this,
                            &PCHXCalib::slotGotDeviceParams);
    // The transfer and the kit holder live as long as the calibration service's load; their
    // connections are dropped with the others all the same, so a reload never doubles them.
    using ZData::HX::CAL::HXCalibTransfer;
    if (_hx_calib_transfer) {
        _connections << connect(_hx_calib_transfer, &HXCalibTransfer::signalInitRequestCalibData, this,
                                &PCHXCalib::slotInitRequestCalibData);
        _connections << connect(_hx_calib_transfer, &HXCalibTransfer::signalFinishedRequestCalibData, this,
                                &PCHXCalib::slotFinishedRequestCalibData);
    }
    if (_hx_calib_adjust)
        _connections << connect(_hx_calib_adjust, &ZData::HX::CAL::HXCalibAdjust::signalLoadedNewStandards,
                                this, &PCHXCalib::slotLoadedNewStandards);
    if (_hx_calib) {
        _connections << connect(_hx_calib, &ZData::HX::SHXCalibration::signalFinishedCalibType, this,
                                &PCHXCalib::slotFinishedCalibType);
        _connections << connect(_hx_calib, &ZData::HX::SHXCalibration::signalCancelledCalibType, this,
                                &PCHXCalib::slotCancelledCalibType);
        _connections << connect(_hx_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                                &PCHXCalib::slotFinishedCalibration);
    }
    if (_hx_ds) {
        _connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedActiveScanChannel, this,
                                &PCHXCalib::slotChangedActiveScanChannel);
        _connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedUseCWMode, this,
                                &PCHXCalib::slotChangedUseCWMode);
    }
    for (Controller::Abstract::APgController* shared :
         UI::UIConfig::PgControllersRepo::instance().getSharedControllers()) {
        if (auto* settings = qobject_cast<Controller::Shared::PCShSettings*>(shared)) {
            _connections << connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this,
                                    &PCHXCalib::slotThemeChanged, Qt::UniqueConnection);
            break;
        }
    }
    return APgController::loadConnections();
}

bool PCHXCalib::unloadConnections()
{
    logStep("Controller::HX::PCHXCalib::unloadConnections");
    // A step still waiting for the end of a sweep belongs to this load.
    cancelPendingSteps();
    return APgController::unloadConnections();
}

bool PCHXCalib::loadUIConnections()
{
    logStep("Controller::HX::PCHXCalib::loadUIConnections");
    if (!_ui || !_do_calib_group || !_remove_calib_group)
        return false;
    Ui::MainWindow* ui = _ui;
    _ui_connections << connect(_do_calib_group, &QButtonGroup::idReleased, this, &PCHXCalib::slotDoCalib);
    _ui_connections << connect(_remove_calib_group, &QButtonGroup::idReleased, this,
                               &PCHXCalib::slotRemoveCalib);
    _ui_connections << connect(ui->b_hx_calib_remove_all, &QPushButton::released, this,
                               &PCHXCalib::slotClearCalibData);
    _ui_connections << connect(ui->b_hx_calib_download, &QPushButton::released, this,
                               &PCHXCalib::slotDownloadCalib);
    _ui_connections << connect(ui->b_hx_calib_save_file, &QPushButton::released, this,
                               &PCHXCalib::slotCalibSaveFile);
    _ui_connections << connect(ui->b_hx_calib_open_file, &QPushButton::released, this,
                               &PCHXCalib::slotCalibLoadFile);
    _ui_connections << connect(ui->b_hx_calib_create_standards, &QPushButton::released, this,
                               &PCHXCalib::slotCalibCreateStandardsFile);
    _ui_connections << connect(ui->b_hx_calib_open_standards_dir, &QPushButton::released, this,
                               &PCHXCalib::slotCalibOpenStandardsFolder);
    _ui_connections << connect(ui->comb_hx_calib_standards, qOverload<int>(&QComboBox::currentIndexChanged),
                               this, &PCHXCalib::slotUIChangedCombStandards);
    return APgController::loadUIConnections();
}

bool PCHXCalib::unloadUIConnections()
{
    logStep("Controller::HX::PCHXCalib::unloadUIConnections");
    return APgController::unloadUIConnections();
}

void PCHXCalib::loadResources()
{
    logStep("Controller::HX::PCHXCalib::loadResources");
    APgController::loadResources();
    _hx_calib_adjust = _hx_calib ? _hx_calib->getCalibAdjust() : nullptr;
    _hx_calib_transfer = _hx_calib ? _hx_calib->getCalibTransfer() : nullptr;
    if (!_ui)
        return;
    _calib_indicator = new Ui::Components::HX::HXCalibIndicator(_hx_calib, _hx_ds, _parent);
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _calib_indicator,
                                           Ui::Components::StatusBarSlots::RANK_CALIB);
    _ui->comb_hx_calib_standards->setItemData(0, QString());
    // The slots belong to the instrument whose options follow this load; none are known yet.
    {
        const QSignalBlocker blocker(_ui->comb_hx_calib_slot);
        _ui->comb_hx_calib_slot->clear();
    }
    updateSlotControls();
    fillStandardsCombo();
}

void PCHXCalib::unloadResources()
{
    logStep("Controller::HX::PCHXCalib::unloadResources");
    _hx_calib_adjust = nullptr;
    _hx_calib_transfer = nullptr;
    deleteAndClear(_save_dialog);
    deleteAndClear(_load_dialog);
    if (_ui && _calib_indicator)
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _calib_indicator);
    deleteAndClear(_calib_indicator);
    deleteAndClear(_create_standards_dialog);
    clearStandardsCombo();
    APgController::unloadResources();
}

void PCHXCalib::cancelPendingSteps()
{
    if (_do_step.isPending()) {
        _do_step.cancel();
        setGroupsEnabled(true);
        setBusySetEnabled(true);
        updateSlotControls();
    }
    if (_remove_step.isPending()) {
        _remove_step.cancel();
        setGroupsEnabled(true);
    }
    _clear_step.cancel();
    if (_download_step.isPending()) {
        _download_step.cancel();
        setBusySetEnabled(true);
        updateSlotControls();
    }
}

QList<QWidget*> PCHXCalib::busySet() const
{
    if (!_ui)
        return {};
    return {_ui->b_hx_calib_remove_all,         _ui->b_hx_calib_download,    _ui->b_hx_calib_upload,
            _ui->b_hx_calib_open_file,          _ui->b_hx_calib_save_file,   _ui->b_hx_calib_create_standards,
            _ui->b_hx_calib_open_standards_dir, _ui->comb_hx_calib_standards};
}

void PCHXCalib::setBusySetEnabled(bool enabled)
{
    for (QWidget* widget : busySet())
        widget->setEnabled(enabled);
}

void PCHXCalib::setGroupsEnabled(bool enabled)
{
    for (QButtonGroup* group : {_do_calib_group, _remove_calib_group}) {
        if (!group)
            continue;
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(enabled);
    }
}

void PCHXCalib::updateSlotControls()
{
    if (!_ui)
        return;
    QComboBox* presets = _ui->comb_hx_calib_slot;
    if (presets->count() == 0) {
        // No slot was reported: the download reads the factory slot.
        presets->setEnabled(false);
        _ui->b_hx_calib_download->setEnabled(true);
        _ui->b_hx_calib_upload->setEnabled(true);
        return;
    }
    const bool usable = presets->itemData(0).toInt() >= 0;
    presets->setEnabled(usable);
    _ui->b_hx_calib_download->setEnabled(usable);
    _ui->b_hx_calib_upload->setEnabled(usable);
}

void PCHXCalib::slotRetranslate()
{
    APgController::slotRetranslate();
    //% "Save calibration file for this device"
    const char* save_title = QT_TRID_NOOP("wb_pgcalib_save_dialog_title");
    //% "All files (*);;Calibration data (*.cbinx)"
    const char* save_filters = QT_TRID_NOOP("wb_pgcalib_calib_save_file_filters");
    //% "Load calibration file for this device"
    const char* load_title = QT_TRID_NOOP("wb_pgcalib_load_dialog_title");
    //% "All files (*);;Calibration data (*.cbinx *.cbin)"
    const char* load_filters = QT_TRID_NOOP("wb_pgcalib_calib_load_file_filters");
    //% "Create new calib kit file"
    const char* create_title = QT_TRID_NOOP("wb_pgcalib_create_standards_dialog_title");
    //% "Calib kit (*.yaml)"
    const char* create_filters = QT_TRID_NOOP("wb_pgcalib_calib_standards_file_filters");
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId(save_title));
        // Only the calibration entry; a catalogue with a single entry offers that one.
        const QStringList filters = ZCore::UtilityModules::ZMath::splitFilters(qtTrId(save_filters));
        const QString filter = filters.size() > 1 ? filters.at(1) : filters.value(0);
        if (!filter.isEmpty()) {
            _save_dialog->setNameFilter(filter);
            _save_dialog->selectNameFilter(filter);
        }
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId(load_title));
        const QString text = qtTrId(load_filters);
        _load_dialog->setNameFilter(text);
        const QStringList filters = ZCore::UtilityModules::ZMath::splitFilters(text);
        if (filters.size() > 1)
            _load_dialog->selectNameFilter(filters.at(1));
    }
    if (_ui) {
        QComboBox* presets = _ui->comb_hx_calib_slot;
        if (presets->count() > 0 && presets->itemData(0).toInt() < 0)
            presets->setItemText(0, qtTrId("wb_pgcalib_no_calib_presets"));
        if (ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr)
            _ui->l_hx_calib_loaded_source_name->setText(data->getSourceText());
        updateKitFileLabel();
    }
    if (_create_standards_dialog) {
        _create_standards_dialog->setWindowTitle(qtTrId(create_title));
        _create_standards_dialog->setNameFilter(qtTrId(create_filters));
    }
}

void PCHXCalib::slotThemeChanged(int)
{
    _default_button_color = QApplication::palette().color(QPalette::Button);
    if (_do_calib_group)
        updateCalibButtonsColors();
}

void PCHXCalib::slotDeviceStartupFinished()
{
    if (!_ui)
        return;
    const bool has_slots =
        ZData::MDevice::instance().deviceInfo().type_code != quint16(ZData::EDeviceTypes::VNA_QF);
    for (QWidget* widget :
         {static_cast<QWidget*>(_ui->l_hx_calib_device_calib_title),
          static_cast<QWidget*>(_ui->l_hx_calib_slot_title), static_cast<QWidget*>(_ui->comb_hx_calib_slot),
          static_cast<QWidget*>(_ui->b_hx_calib_download)})
        widget->setVisible(has_slots);
    _ui->hl_hx_calib_slot->removeItem(_ui->hs_hx_calib_slot);
    if (has_slots)
        _ui->hl_hx_calib_slot->insertItem(1, _ui->hs_hx_calib_slot);
    fillStandardsCombo();
}

void PCHXCalib::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::PRESETS_COUNT) {
        fillPresetsCombo();
        return;
    }
    logLine(QtDebugMsg,
            QStringLiteral(">> ignored option: ") + EnumPrinter::toString<ZData::EDeviceOptions>(option));
}

void PCHXCalib::fillPresetsCombo()
{
    if (!_ui)
        return;
    QComboBox* presets = _ui->comb_hx_calib_slot;
    const QSignalBlocker blocker(presets);
    presets->clear();
    Z_ASSERT((_hx_dp) != nullptr);
    const std::optional<quint32> count = _hx_dp ? _hx_dp->getPresetsCount() : std::nullopt;
    if (!count) {
        logLine(QtWarningMsg, QStringLiteral(">> failed to get presets count"));
        presets->setEnabled(false);
        return;
    }
    if (*count >= 1) {
        presets->setEnabled(true);
        _ui->b_hx_calib_download->setEnabled(true);
        _ui->b_hx_calib_upload->setEnabled(true);
        for (quint32 slot = 1; slot <= *count; ++slot)
            presets->addItem(QString::number(slot), int(slot));
        presets->setCurrentIndex(0);
        return;
    }
    //% "presets are disabled"
    presets->addItem(qtTrId(QT_TRID_NOOP("wb_pgcalib_no_calib_presets")), -1);
}

void PCHXCalib::slotDoCalib(int calib_type)
{
    QAbstractButton* button = _do_calib_group ? _do_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button || !_hx_ds)
        return;
    setGroupsEnabled(false);
    setBusySetEnabled(false);
    logLine(QtWarningMsg, QStringLiteral(">> pressed do calib type: ") + typeText(calib_type));
    QPointer<QAbstractButton> target = button;
    _do_step.start(_hx_ds, this, [this, target, calib_type] {
        UIUtil::setButtonColor(target, QColor(Qt::yellow));
        if (!_hx_calib)
            return;
        _hx_calib->setupCalibration(quint8(calib_type));
        if (_ui && _hx_calib->getCalibData())
            _ui->l_hx_calib_loaded_source_name->setText(_hx_calib->getCalibData()->getSourceText());
    });
}

void PCHXCalib::slotFinishedCalibType(int calib_type)
{
    QAbstractButton* button = _do_calib_group ? _do_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    setGroupsEnabled(true);
    setBusySetEnabled(true);
    logLine(QtInfoMsg, QStringLiteral(">> finished calib type: ") + typeText(calib_type));
    UIUtil::setButtonColor(button, QColor(Qt::green));
}

// The link has gone: the buttons stay disabled until the next link's calibration read ends; the
// standard shows as it was before the measurement.
void PCHXCalib::slotCancelledCalibType(int calib_type)
{
    logLine(QtWarningMsg, QStringLiteral(">> cancelled calib type: ") + typeText(calib_type));
    updateCalibButtonsColors();
}

void PCHXCalib::slotRemoveCalib(int calib_type)
{
    QAbstractButton* button = _remove_calib_group ? _remove_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button || !_hx_ds)
        return;
    setGroupsEnabled(false);
    logLine(QtWarningMsg, QStringLiteral(">> pressed remove calib type: ") + typeText(calib_type));
    _remove_step.start(_hx_ds, this, [this, calib_type] {
        if (_hx_calib)
            _hx_calib->removeCalibration(quint8(calib_type));
        setGroupsEnabled(true);
    });
}

void PCHXCalib::slotFinishedCalibration()
{
    ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr;
    if (_ui && data)
        _ui->l_hx_calib_loaded_source_name->setText(data->getSourceText());
    updateCalibButtonsColors();
}

void PCHXCalib::updateCalibButtonsColors()
{
    _default_button_color = QApplication::palette().color(QPalette::Button);
    if (!_do_calib_group)
        return;
    // The standards measured so far, also of a calibration not yet in force.
    ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getMeasuredData() : nullptr;
    for (EHXCalibrationType type : CALIB_TYPES) {
        const bool measured = data && data->hasCalibrationType(type);
        UIUtil::setButtonColor(_do_calib_group->button(type),
                               measured ? QColor(Qt::green) : _default_button_color);
    }
}

void PCHXCalib::slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel)
{
    if (!_ui)
        return;
    bool reflection = true;
    bool transmission = true;
    switch (new_channel) {
    case ZData::HX::EHXScanChannels::BOTH:
        break;
    case ZData::HX::EHXScanChannels::S11:
        transmission = false;
        break;
    case ZData::HX::EHXScanChannels::S21:
        reflection = false;
        break;
    default:
        return;
    }
    for (EHXCalibrationType type : CALIB_TYPES) {
        const bool shown = type == EHXCalibrationType::THROUGH ? transmission : reflection;
        for (QButtonGroup* group : {_do_calib_group, _remove_calib_group})
            if (QAbstractButton* button = group ? group->button(type) : nullptr)
                button->setVisible(shown);
    }
}

void PCHXCalib::slotClearCalibData()
{
    logLine(QtWarningMsg, QStringLiteral(">> pressed clear calibration data"));
    if (!_hx_ds)
        return;
    _clear_step.start(_hx_ds, this, [this] {
        if (_hx_calib)
            _hx_calib->resetCalibration();
        if (!_do_calib_group)
            return;
        for (QAbstractButton* button : _do_calib_group->buttons())
            UIUtil::setButtonColor(button, _default_button_color);
    });
}

void PCHXCalib::slotDownloadCalib()
{
    if (!_ui || !_hx_ds)
        return;
    setBusySetEnabled(false);
    _ui->comb_hx_calib_slot->setEnabled(false);
    // No slot reported, or "presets are disabled": the factory slot.
    const int slot = std::max(0, _ui->comb_hx_calib_slot->currentData().toInt());
    _download_step.start(_hx_ds, this, [this, slot] {
        if (!_hx_calib_transfer)
            return;
        _hx_calib_transfer->setPreset(quint16(slot));
        _hx_calib_transfer->initRequestCalibData();
    });
}

void PCHXCalib::slotInitRequestCalibData()
{
    // Our own download has already left its handshake; a step still waiting was asked on a link that
    // has gone since (this read is the reconnection's) and must not run on the new one.
    cancelPendingSteps();
    if (!_ui)
        return;
    setGroupsEnabled(false);
    setBusySetEnabled(false);
    _ui->comb_hx_calib_slot->setEnabled(false);
    if (ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr)
        _ui->l_hx_calib_loaded_source_name->setText(data->getSourceText());
    UIUtil::setButtonColor(_ui->b_hx_calib_download, QColor(Qt::yellow));
}

void PCHXCalib::slotFinishedRequestCalibData()
{
    if (!_ui)
        return;
    setGroupsEnabled(true);
    setBusySetEnabled(true);
    updateSlotControls();
    UIUtil::setButtonColor(_ui->b_hx_calib_download, _default_button_color);
    updateCalibButtonsColors();
}

void PCHXCalib::openDialogIn(QFileDialog* dialog, const QString& dir, const QString& missing_text)
{
    if (!dialog)
        return;
    QString start = dir;
    if (!Path::dirExists(dir)) {
        logLine(QtWarningMsg, missing_text + dir);
        start.clear();
    }
    dialog->setDirectory(start);
    dialog->open();
}

void PCHXCalib::openLocalPath(const QString& path, const QString& failure_text) const
{
    if (ZCore::DesktopOpener::openLocalPath(path))
        return;
    ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + failure_text + path);
}

void PCHXCalib::openInDeviceDir(QFileDialog* dialog)
{
    ZData::HX::CAL::HXCalibStore* store = _hx_calib ? _hx_calib->getCalibStore() : nullptr;
    openDialogIn(dialog, store ? store->getDeviceDir() : QString(),
                 QStringLiteral(">> calib device dir wasn't found: "));
}

QFileDialog* PCHXCalib::builtDialog(QFileDialog*& slot, QFileDialog::AcceptMode accept_mode,
                                    QFileDialog::FileMode file_mode, const QString& default_suffix,
                                    void (PCHXCalib::*finished)(int))
{
    if (slot || !_ui)
        return slot;
    slot = Ui::Components::FileDialogs::make(_parent, accept_mode, file_mode, default_suffix);
    connect(slot, &QFileDialog::finished, this, finished);
    slotRetranslate();
    return slot;
}

void PCHXCalib::slotCalibSaveFile()
{
    openInDeviceDir(builtDialog(_save_dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                                QStringLiteral("cbinx"), &PCHXCalib::slotProcessCalibSaveFile));
}

void PCHXCalib::slotProcessCalibSaveFile(int dialog_result)
{
    const std::optional<QString> file =
        Ui::Components::FileDialogs::acceptedFile(_save_dialog, dialog_result, tag(), QStringLiteral("save"));
    if (file && _hx_calib)
        _hx_calib->saveCalibrationFile(*file);
}

void PCHXCalib::slotCalibLoadFile()
{
    openInDeviceDir(builtDialog(_load_dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                QStringLiteral("cbinx"), &PCHXCalib::slotProcessCalibLoadFile));
}

void PCHXCalib::slotProcessCalibLoadFile(int dialog_result)
{
    const std::optional<QString> file =
        Ui::Components::FileDialogs::acceptedFile(_load_dialog, dialog_result, tag(), QStringLiteral("load"));
    if (file && _hx_calib)
        _hx_calib->readCalibrationFile(*file);
}

void PCHXCalib::slotCalibCreateStandardsFile()
{
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    QFileDialog* dialog =
        builtDialog(_create_standards_dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                    QStringLiteral("yaml"), &PCHXCalib::slotProcessCalibCreateStandardsFile);
    openDialogIn(dialog, _hx_calib_adjust ? _hx_calib_adjust->getStandardsDir() : QString(),
                 QStringLiteral(">> calib standards dir wasn't found: "));
}

void PCHXCalib::slotProcessCalibCreateStandardsFile(int dialog_result)
{
    const std::optional<QString> chosen = Ui::Components::FileDialogs::acceptedFile(
        _create_standards_dialog, dialog_result, tag(), QStringLiteral("create standards"));
    if (!chosen)
        return;
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    if (!_hx_calib_adjust || !_ui)
        return;
    const QString path = *chosen;
    if (!_hx_calib_adjust->createStandardsFile(path))
        return;
    //% "Can't request OS to open calib standards file.\nPlease, try to browse following path manually: "
    openLocalPath(path, qtTrId(QT_TRID_NOOP("wb_err_cant_request_os_open_calib_standards_file")));
    QComboBox* kits = _ui->comb_hx_calib_standards;
    for (int i = 1; i < kits->count(); ++i)
        if (kits->itemData(i).toString().compare(path, Qt::CaseInsensitive) == 0)
            return;
    addStandardsComboItem(path);
}

void PCHXCalib::slotCalibOpenStandardsFolder()
{
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    if (!_hx_calib_adjust)
        return;
    //% "Can't request OS to open calib standards directory.\nPlease, try to browse following path manually: "
    openLocalPath(_hx_calib_adjust->getStandardsDir(),
                  qtTrId(QT_TRID_NOOP("wb_err_cant_request_os_open_calib_standards_folder")));
}

void PCHXCalib::fillStandardsCombo()
{
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    clearStandardsCombo();
    if (!_hx_calib_adjust || !_ui)
        return;
    QDirIterator files(_hx_calib_adjust->getStandardsDir(),
                       QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    while (files.hasNext())
        addStandardsComboItem(files.next());
}

void PCHXCalib::clearStandardsCombo()
{
    if (!_ui)
        return;
    QComboBox* kits = _ui->comb_hx_calib_standards;
    if (kits->count() <= 1)
        return;
    const QSignalBlocker blocker(kits);
    while (kits->count() > 1)
        kits->removeItem(kits->count() - 1);
    kits->setCurrentIndex(0);
}

void PCHXCalib::addStandardsComboItem(const QString& path)
{
    if (_ui && !path.isEmpty())
        _ui->comb_hx_calib_standards->addItem(Path::baseName(path), path);
}

void PCHXCalib::slotUIChangedCombStandards(int new_index)
{
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    if (!_hx_calib_adjust || !_ui || new_index < 0)
        return;
    _hx_calib_adjust->loadStandardsFile(_ui->comb_hx_calib_standards->itemData(new_index).toString());
}

void PCHXCalib::slotLoadedNewStandards()
{
    Z_ASSERT((_hx_calib_adjust) != nullptr);
    if (!_ui)
        return;
    QComboBox* kits = _ui->comb_hx_calib_standards;
    const QSignalBlocker blocker(kits);
    const ZData::HX::CAL::THXCalibStandards* kit =
        _hx_calib_adjust ? _hx_calib_adjust->getStandards() : nullptr;
    if (kit && !kit->file_path.isEmpty())
        kits->setCurrentText(Path::baseName(kit->file_path));
    else
        kits->setCurrentIndex(0);
    updateKitFileLabel();
}

void PCHXCalib::updateKitFileLabel()
{
    if (!_ui)
        return;
    const ZData::HX::CAL::HXCalibData* data = _hx_calib ? _hx_calib->getCalibData() : nullptr;
    const QString name = data ? data->getStandardsFilePath() : QString();
    QLabel* label = _ui->l_hx_calib_kit_file_name;
    QComboBox* kits = _ui->comb_hx_calib_standards;
    bool matches = false;
    if (!name.isEmpty()) {
        label->setText(name);
        matches = name == kits->currentText();
    } else {
        //% "no file"
        label->setText(qtTrId(QT_TRID_NOOP("wb_calib_kit_no_file")));
        matches = kits->currentIndex() == 0;
    }
    UIUtil::setTextColor(label, matches ? QColor(Qt::black) : QColor(Qt::red));
}

void PCHXCalib::slotChangedUseCWMode(bool cw_mode_enabled)
{
    enableMenuOutsideCWMode(cw_mode_enabled);
}

} // namespace Controller::HX
