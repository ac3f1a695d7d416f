/*
 * Drives a vector-calibration page shared by several modes, named by _mode. It finds the page's
 * widgets from name patterns and turns the do and remove buttons of each standard into two button
 * groups keyed by calib type. It wires those groups, the transfer buttons, the file dialogs and
 * the kit combo to the calibration services. Actions that touch the instrument are queued as steps
 * on the data scan and run once the current sweep ends. While a step waits, the controls it
 * concerns are disabled. Service signals then re-enable them and colour the buttons yellow
 * (running), green (measured) or the theme colour. The load methods need initPage to have found
 * the widgets.
 */
#include "ui/controllers/abstract/APgCalibController.h"

#include "core/common/DesktopOpener.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"
#include "core/common/modules/UI.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/MDevice.h"
#include "core/services/abstract/ACalibAdjust.h"
#include "core/services/abstract/ASVectorCalibration.h"
#include "core/services/abstract/ASVectorDeviceParams.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "ui/components/ACalibIndicator.h"
#include "ui/components/FileDialogs.h"
#include "ui/components/StatusBarSlots.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/abstract/TCalibPageServices.h"
#include "ui/controllers/abstract/ZPageWidgets.h"
#include "ui/controllers/shared/PCShSettings.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace Controller::Abstract {

namespace {

namespace CalibPath = ZCore::UtilityModules::Path;
namespace CalibUI = ZCore::UtilityModules::UI;

// Deletes the object and nulls the member through the reference, so later null checks see it as
// gone.
template <typename T> void deleteCalibPageObject(T*& object)
{
    delete object;
    object = nullptr;
}

// The first spacer of the row, which the form places between the slot title and the combo.
QSpacerItem* rowSpacer(QHBoxLayout* row)
{
    // A null row gives null; widget and layout items have no spacerItem and are skipped.
    for (int i = 0; row && i < row->count(); ++i)
        if (QSpacerItem* spacer = row->itemAt(i)->spacerItem())
            return spacer;
    return nullptr;
}

// Item data as a slot number; an item without data is no slot.
int slotOfItem(const QComboBox* combo, int index)
{
    // Slot items carry their number as int data. The "presets are disabled" item carries -1, and
    // an item with no data also counts as -1.
    const QVariant data = combo->itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

} // namespace

// _mode is handed to ZPageWidgets together with each "%1" name pattern, and to assertModeMember.
APgCalibController::APgCalibController(MainWindow* parent, QWidget* target_page,
                                       const QString& page_header_tr_id, const QString& mode)
    : APgController(parent, target_page, page_header_tr_id), _mode(mode)
{
}

// The pending steps drop themselves with their handshakes; the widgets belong to the main window.
APgCalibController::~APgCalibController() = default;

void APgCalibController::findWidgets()
{
    // Each name that is not found leaves its member null; hasWidgets then fails and most methods
    // return early.
    const ZPageWidgets find(_parent, _mode);
    _w.remove_all = find.get<QPushButton>("b_%1_calib_remove_all");
    _w.download = find.get<QPushButton>("b_%1_calib_download");
    _w.upload = find.get<QPushButton>("b_%1_calib_upload");
    _w.open_file = find.get<QPushButton>("b_%1_calib_open_file");
    _w.save_file = find.get<QPushButton>("b_%1_calib_save_file");
    _w.create_standards = find.get<QPushButton>("b_%1_calib_create_standards");
    _w.open_standards_dir = find.get<QPushButton>("b_%1_calib_open_standards_dir");
    _w.standards = find.get<QComboBox>("comb_%1_calib_standards");
    _w.slot = find.get<QComboBox>("comb_%1_calib_slot");
    _w.loaded_source_name = find.get<QLabel>("l_%1_calib_loaded_source_name");
    _w.kit_file_name = find.get<QLabel>("l_%1_calib_kit_file_name");
    _w.device_calib_title = find.get<QLabel>("l_%1_calib_device_calib_title");
    _w.slot_title = find.get<QLabel>("l_%1_calib_slot_title");
    _w.slot_row = find.get<QHBoxLayout>("hl_%1_calib_slot");
}

bool APgCalibController::hasWidgets() const
{
    // All fourteen widgets must exist; if a single one is missing, every method that checks this
    // does nothing.
    return _w.remove_all && _w.download && _w.upload && _w.open_file && _w.save_file && _w.create_standards &&
           _w.open_standards_dir && _w.standards && _w.slot && _w.loaded_source_name && _w.kit_file_name &&
           _w.device_calib_title && _w.slot_title && _w.slot_row;
}

void APgCalibController::logStep(const char* method) const
{
    // The step is logged as qualifiedName()::method, converted to UTF-8 for the logger.
    ZCore::Utility::logStep(
        tag(), (qualifiedName() + QStringLiteral("::") + QLatin1String(method)).toUtf8().constData());
}

void APgCalibController::logLine(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

QList<APgCalibController::TStandardButtons> APgCalibController::standardButtons() const
{
    // Each standard's name completes the names of its do and remove buttons. Its number becomes
    // that button's id in both groups and is the calib_type that the slots receive.
    return {{"open", 1}, {"short", 2}, {"load", 4}};
}

void APgCalibController::initPage()
{
    logStep("initPage");
    // The page's widgets exist from here: the window builds a class page when its controllers are prepared.
    findWidgets();
    APgController::initPage();
    // Without the full widget set no groups are built, and loadUIConnections later refuses to
    // connect.
    if (!hasWidgets())
        return;
    const ZPageWidgets find(_parent, _mode);
    _do_calib_group = new QButtonGroup(this);
    _remove_calib_group = new QButtonGroup(this);
    for (const TStandardButtons& standard : standardButtons()) {
        const QByteArray do_name = QByteArray("b_%1_calib_do_") + standard.standard;
        const QByteArray remove_name = QByteArray("b_%1_calib_remove_") + standard.standard;
        // A standard whose do or remove button is missing simply has no member in that group.
        if (auto* button = find.get<QPushButton>(do_name.constData()))
            _do_calib_group->addButton(button, standard.calib_type);
        if (auto* button = find.get<QPushButton>(remove_name.constData()))
            _remove_calib_group->addButton(button, standard.calib_type);
    }
    // The theme's button colour is taken from the first do button, when there is one, so measured
    // buttons can be reset to it later.
    if (QAbstractButton* open = _do_calib_group->buttons().value(0))
        _default_button_color = open->palette().color(QPalette::Button);
    // Kept so that slotDeviceStartupFinished can take the spacer out of the row and put it back.
    _slot_spacer = rowSpacer(_w.slot_row);
}

bool APgCalibController::loadConnections()
{
    logStep("loadConnections");
    ZData::MDevice& device = ZData::MDevice::instance();
    // The end of startup decides whether the slot row shows; a PRESETS_COUNT parameter refills the
    // slot combo.
    _connections << connect(&device, &ZData::MDevice::signalStartupFinished, this,
                            &APgCalibController::slotDeviceStartupFinished);
    _connections << connect(&device, &ZData::MDevice::signalGotDeviceParam, this,
                            &APgCalibController::slotGotDeviceParams);
    // The transfer and the kit holder live as long as the calibration service's load; their
    // connections are dropped with the others all the same, so a reload never doubles them.
    if (_services)
        _services->connectTransfer(this, _connections);
    if (_calib_adjust)
        _connections << connect(_calib_adjust, &ZData::Abstract::ACalibAdjust::signalLoadedNewStandards, this,
                                &APgCalibController::slotLoadedNewStandards);
    if (_calib) {
        _connections << connect(_calib, &ZData::Abstract::ASVectorCalibration::signalFinishedCalibType, this,
                                &APgCalibController::slotFinishedCalibType);
        _connections << connect(_calib, &ZData::Abstract::ASCalibration::signalFinishedCalibration, this,
                                &APgCalibController::slotFinishedCalibration);
        _connections << connect(_calib, &ZData::Abstract::ASVectorCalibration::signalCancelledCalibType, this,
                                &APgCalibController::slotCancelledCalibType);
        _connections << connect(_calib, &ZData::Abstract::ASVectorCalibration::signalAbandonedCalibType, this,
                                &APgCalibController::slotAbandonedCalibType);
    }
    if (_ds)
        _connections << connect(_ds, &ZData::Abstract::ASweepDataScan::signalChangedUseCWMode, this,
                                &APgCalibController::slotChangedUseCWMode);
    // Only the first PCShSettings among the shared controllers is followed, and UniqueConnection
    // stops a repeated load from adding a second link.
    for (APgController* shared : UI::UIConfig::PgControllersRepo::instance().getSharedControllers()) {
        if (auto* settings = qobject_cast<Controller::Shared::PCShSettings*>(shared)) {
            _connections << connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, this,
                                    &APgCalibController::slotThemeChanged, Qt::UniqueConnection);
            break;
        }
    }
    return APgController::loadConnections();
}

bool APgCalibController::unloadConnections()
{
    logStep("unloadConnections");
    // A step still waiting for the end of a sweep belongs to this load.
    cancelPendingSteps();
    return APgController::unloadConnections();
}

bool APgCalibController::loadUIConnections()
{
    logStep("loadUIConnections");
    // Returns false, connecting nothing, when the widgets or the groups from initPage are missing.
    if (!hasWidgets() || !_do_calib_group || !_remove_calib_group)
        return false;
    using Page = APgCalibController;
    // idReleased passes the button's id, which is the calib type.
    _ui_connections << connect(_do_calib_group, &QButtonGroup::idReleased, this, &Page::slotDoCalib);
    _ui_connections << connect(_remove_calib_group, &QButtonGroup::idReleased, this, &Page::slotRemoveCalib);
    _ui_connections << connect(_w.remove_all, &QPushButton::released, this, &Page::slotClearCalibData);
    _ui_connections << connect(_w.download, &QPushButton::released, this, &Page::slotDownloadCalib);
    _ui_connections << connect(_w.upload, &QPushButton::released, this, &Page::slotUploadCalib);
    _ui_connections << connect(_w.save_file, &QPushButton::released, this, &Page::slotCalibSaveFile);
    _ui_connections << connect(_w.open_file, &QPushButton::released, this, &Page::slotCalibLoadFile);
    _ui_connections << connect(_w.create_standards, &QPushButton::released, this,
                               &Page::slotCalibCreateStandardsFile);
    _ui_connections << connect(_w.open_standards_dir, &QPushButton::released, this,
                               &Page::slotCalibOpenStandardsFolder);
    // Choosing a kit loads its file at once. The code that changes the selection itself blocks
    // signals so that no load is triggered.
    _ui_connections << connect(_w.standards, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &Page::slotUIChangedCombStandards);
    return APgController::loadUIConnections();
}

bool APgCalibController::unloadUIConnections()
{
    logStep("unloadUIConnections");
    return APgController::unloadUIConnections();
}

void APgCalibController::loadResources()
{
    logStep("loadResources");
    APgController::loadResources();
    // Null when the mode has no services; every use of _calib_adjust checks for it.
    _calib_adjust = _services ? _services->calibAdjust() : nullptr;
    if (!_ui || !hasWidgets())
        return;
    // The indicator is built on each load and placed in the status bar at the calibration rank;
    // unloadResources removes and deletes it.
    _calib_indicator = createCalibIndicator();
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _calib_indicator,
                                           Ui::Components::StatusBarSlots::RANK_CALIB);
    // Item 0 loads no kit: an empty path, never a file of that name in the working folder.
    _w.standards->setItemData(0, QString());
    // The slots belong to the instrument whose options follow this load; none are known yet.
    {
        // Blocked so that clearing the combo fires no index change.
        const QSignalBlocker blocker(_w.slot);
        _w.slot->clear();
    }
    // With the slot combo empty, only download is enabled (factory slot); upload and the combo are
    // off.
    updateSlotControls();
    fillStandardsCombo();
}

void APgCalibController::unloadResources()
{
    logStep("unloadResources");
    _calib_adjust = nullptr;
    // Dialogs and the indicator are rebuilt after the next load, because builtDialog creates a
    // dialog only while its member is null.
    deleteCalibPageObject(_save_dialog);
    deleteCalibPageObject(_load_dialog);
    if (_ui && _calib_indicator)
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _calib_indicator);
    deleteCalibPageObject(_calib_indicator);
    deleteCalibPageObject(_create_standards_dialog);
    // Drops this load's kit entries and keeps item 0, which loads no kit.
    clearStandardsCombo();
    APgController::unloadResources();
}

void APgCalibController::cancelPendingSteps()
{
    // Each pending step that is cancelled gives back the controls it took. The do step took the
    // groups and the busy set, the remove step the groups, and the transfer step the busy set. The
    // clear step disabled nothing, so it is cancelled without a check.
    if (_do_step.isPending()) {
        _do_step.cancel();
        setGroupsEnabled(true);
        setBusySetEnabled(true);
    }
    if (_remove_step.isPending()) {
        _remove_step.cancel();
        setGroupsEnabled(true);
    }
    _clear_step.cancel();
    if (_transfer_step.isPending()) {
        _transfer_step.cancel();
        setBusySetEnabled(true);
    }
}

QList<QWidget*> APgCalibController::busySet() const
{
    // Empty without the widgets, so the enabling loops do nothing.
    if (!hasWidgets())
        return {};
    // The controls that must stay unused while a measurement or transfer runs. Download, upload
    // and the slot combo are handled separately.
    return {_w.remove_all,       _w.open_file,          _w.save_file,
            _w.create_standards, _w.open_standards_dir, _w.standards};
}

void APgCalibController::setBusySetEnabled(bool enabled)
{
    for (QWidget* widget : busySet())
        widget->setEnabled(enabled);
    if (!hasWidgets())
        return;
    // Enabling hands the transfer buttons and the slot combo back to updateSlotControls, which
    // decides from the reported slots. Disabling turns off both transfer buttons and leaves the
    // slot combo to the caller.
    if (enabled) {
        updateSlotControls();
        return;
    }
    _w.download->setEnabled(false);
    _w.upload->setEnabled(false);
}

void APgCalibController::setGroupsEnabled(bool enabled)
{
    // The groups are null before initPage or without widgets, and are skipped then.
    for (QButtonGroup* group : {_do_calib_group, _remove_calib_group}) {
        if (!group)
            continue;
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(enabled);
    }
}

int APgCalibController::currentSlot() const
{
    // Gives -1 when the combo is missing or empty, or when its current item is the "presets are
    // disabled" entry; otherwise it gives the slot number, from 1 upwards.
    return _w.slot && _w.slot->currentIndex() >= 0 ? slotOfItem(_w.slot, _w.slot->currentIndex()) : -1;
}

void APgCalibController::updateSlotControls()
{
    if (!hasWidgets())
        return;
    QComboBox* presets = _w.slot;
    if (presets->count() == 0) {
        // No slot was reported: the download reads the factory slot, nothing is written.
        presets->setEnabled(false);
        _w.download->setEnabled(true);
        _w.upload->setEnabled(false);
        return;
    }
    // When item 0 carries -1, presets are disabled, so the combo and download are off. For
    // example, with slots 1 to 3 and slot 2 selected, the combo and download are on, and upload is
    // on because 2 >= 1.
    const bool usable = slotOfItem(presets, 0) >= 0;
    presets->setEnabled(usable);
    _w.download->setEnabled(usable);
    _w.upload->setEnabled(usable && currentSlot() >= 1);
}

void APgCalibController::slotRetranslate()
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
    // The dialogs may not exist yet; builtDialog calls this again right after it creates one.
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId(save_title));
        // Only the calibration entry; a catalogue with a single entry offers that one.
        const QStringList filters = ZCore::UtilityModules::ZMath::splitFilters(qtTrId(save_filters));
        const QString filter = filters.size() > 1 ? filters.at(1) : filters.value(0);
        // An empty translation leaves the dialog's filter as it was.
        if (!filter.isEmpty()) {
            _save_dialog->setNameFilter(filter);
            _save_dialog->selectNameFilter(filter);
        }
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId(load_title));
        const QString text = qtTrId(load_filters);
        // The load dialog keeps every entry and preselects the second one when there is more than
        // one.
        _load_dialog->setNameFilter(text);
        const QStringList filters = ZCore::UtilityModules::ZMath::splitFilters(text);
        if (filters.size() > 1)
            _load_dialog->selectNameFilter(filters.at(1));
    }
    if (hasWidgets()) {
        // Only the "presets are disabled" item (data -1) needs a translation; slot numbers have
        // none.
        if (_w.slot->count() > 0 && slotOfItem(_w.slot, 0) < 0)
            _w.slot->setItemText(0, qtTrId("wb_pgcalib_no_calib_presets"));
        showSourceText();
        updateKitFileLabel();
    }
    if (_create_standards_dialog) {
        _create_standards_dialog->setWindowTitle(qtTrId(create_title));
        _create_standards_dialog->setNameFilter(qtTrId(create_filters));
    }
}

void APgCalibController::showSourceText()
{
    if (_w.loaded_source_name && _services)
        _w.loaded_source_name->setText(_services->sourceText());
}

void APgCalibController::slotThemeChanged(int)
{
    // Takes the new theme's button colour, which the unmeasured do buttons then receive.
    _default_button_color = QApplication::palette().color(QPalette::Button);
    if (_do_calib_group)
        updateCalibButtonsColors();
}

void APgCalibController::slotDeviceStartupFinished()
{
    if (!hasWidgets())
        return;
    // The device-calibration title, the slot title, the slot combo and the download button show
    // only when the instrument reports preset slots.
    const bool has_slots = hasPresetSlots();
    for (QWidget* widget :
         {static_cast<QWidget*>(_w.device_calib_title), static_cast<QWidget*>(_w.slot_title),
          static_cast<QWidget*>(_w.slot), static_cast<QWidget*>(_w.download)})
        widget->setVisible(has_slots);
    // The spacer goes back right after the slot title; out of the row while the row is hidden.
    if (_slot_spacer) {
        // Removing before inserting keeps the spacer from entering the row twice over repeated
        // startups.
        _w.slot_row->removeItem(_slot_spacer);
        if (has_slots)
            _w.slot_row->insertItem(1, _slot_spacer);
    }
    // The kit list is re-read from the standards folder on each startup.
    fillStandardsCombo();
}

void APgCalibController::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only PRESETS_COUNT concerns this page; every other option is logged at debug level and
    // ignored.
    if (option == ZData::EDeviceOptions::PRESETS_COUNT) {
        fillPresetsCombo();
        return;
    }
    logLine(QtDebugMsg,
            QStringLiteral(">> ignored option: ") + EnumPrinter::toString<ZData::EDeviceOptions>(option));
}

void APgCalibController::fillPresetsCombo()
{
    if (!hasWidgets())
        return;
    QComboBox* presets = _w.slot;
    // Blocked so that the rebuilt items fire no index change.
    const QSignalBlocker blocker(presets);
    presets->clear();
    Ui::Components::assertModeMember(_dp, _mode, "dp");
    const std::optional<quint32> count = _dp ? _dp->getPresetsCount() : std::nullopt;
    // With no parameters service or no count reported, the combo stays empty, so
    // updateSlotControls enables download only.
    if (!count) {
        logLine(QtWarningMsg, QStringLiteral(">> failed to get presets count"));
        updateSlotControls();
        return;
    }
    // For example, a count of 3 gives items "1", "2" and "3" with data 1 to 3, and the first is
    // selected. A count of 0 gives the single -1 item.
    if (*count >= 1) {
        for (quint32 slot = 1; slot <= *count; ++slot)
            presets->addItem(QString::number(slot), int(slot));
        presets->setCurrentIndex(0);
        updateSlotControls();
        return;
    }
    //% "presets are disabled"
    presets->addItem(qtTrId(QT_TRID_NOOP("wb_pgcalib_no_calib_presets")), -1);
    // Nothing may be written while the instrument has no slot.
    _w.upload->setEnabled(false);
}

void APgCalibController::slotDoCalib(int calib_type)
{
    QAbstractButton* button = _do_calib_group ? _do_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    // A missing button, data scan or services makes the press do nothing.
    if (!button || !_ds || !_services)
        return;
    // The groups and the busy set stay disabled until the type finishes or is abandoned, or until
    // the step is cancelled.
    setGroupsEnabled(false);
    setBusySetEnabled(false);
    logLine(QtWarningMsg, QStringLiteral(">> pressed do calib type: ") + _services->typeName(calib_type));
    // The QPointer goes null if the button is deleted before the sweep ends.
    QPointer<QAbstractButton> target = button;
    // Runs once the current sweep ends. The button turns yellow until slotFinishedCalibType paints
    // it green, and the source label is refreshed.
    _do_step.start(_ds, this, [this, target, calib_type] {
        CalibUI::setButtonColor(target, QColor(Qt::yellow));
        _services->setupCalibration(calib_type);
        showSourceText();
    });
}

void APgCalibController::slotFinishedCalibType(int calib_type)
{
    QAbstractButton* button = _do_calib_group ? _do_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    setGroupsEnabled(true);
    // All the measurement took, the transfer buttons whatever the slots; the slot combo kept its state.
    // Without a slot a read takes the factory slot and a write is refused.
    for (QWidget* widget : busySet())
        widget->setEnabled(true);
    if (hasWidgets()) {
        _w.download->setEnabled(true);
        _w.upload->setEnabled(true);
    }
    logLine(QtInfoMsg, QStringLiteral(">> finished calib type: ") +
                           (_services ? _services->typeName(calib_type) : QString::number(calib_type)));
    // Green marks the standard as measured, as updateCalibButtonsColors also does.
    CalibUI::setButtonColor(button, QColor(Qt::green));
}

// The standard shows as it was before the measurement. After a lost link the buttons stay disabled until
// the next link's calibration read ends.
void APgCalibController::slotCancelledCalibType(int calib_type)
{
    logLine(QtWarningMsg, QStringLiteral(">> cancelled calib type: ") +
                              (_services ? _services->typeName(calib_type) : QString::number(calib_type)));
    updateCalibButtonsColors();
}

// The grid changed under the measurement: the page is given back for the next one.
void APgCalibController::slotAbandonedCalibType(int calib_type)
{
    Q_UNUSED(calib_type)
    setGroupsEnabled(true);
    setBusySetEnabled(true);
    updateCalibButtonsColors();
}

void APgCalibController::slotRemoveCalib(int calib_type)
{
    QAbstractButton* button = _remove_calib_group ? _remove_calib_group->button(calib_type) : nullptr;
    Z_ASSERT((button) != nullptr);
    if (!button || !_ds || !_services)
        return;
    // Only the groups are disabled; the busy set stays usable during a remove.
    setGroupsEnabled(false);
    logLine(QtWarningMsg, QStringLiteral(">> pressed remove calib type: ") + _services->typeName(calib_type));
    // After the sweep the type is removed and the groups come back.
    _remove_step.start(_ds, this, [this, calib_type] {
        _services->removeCalibration(calib_type);
        setGroupsEnabled(true);
    });
}

void APgCalibController::slotFinishedCalibration()
{
    showSourceText();
    updateCalibButtonsColors();
}

void APgCalibController::updateCalibButtonsColors()
{
    // The colour is re-read from the application palette on every call, so it follows the theme
    // even without the theme signal.
    _default_button_color = QApplication::palette().color(QPalette::Button);
    if (!_do_calib_group)
        return;
    // The standards measured so far, also of a calibration not yet in force.
    for (QAbstractButton* button : _do_calib_group->buttons()) {
        // A button's id is its calib type; without services every button takes the default colour.
        const bool measured = _services && _services->isMeasured(_do_calib_group->id(button));
        CalibUI::setButtonColor(button, measured ? QColor(Qt::green) : _default_button_color);
    }
}

void APgCalibController::slotClearCalibData()
{
    logLine(QtWarningMsg, QStringLiteral(">> pressed clear calibration data"));
    if (!_ds || !_services)
        return;
    // Runs after the sweep: it resets the calibration and paints every do button the default
    // colour. No control is disabled while it waits.
    _clear_step.start(_ds, this, [this] {
        _services->resetCalibration();
        if (!_do_calib_group)
            return;
        for (QAbstractButton* button : _do_calib_group->buttons())
            CalibUI::setButtonColor(button, _default_button_color);
    });
}

void APgCalibController::slotDownloadCalib()
{
    startTransfer(false);
}

void APgCalibController::slotUploadCalib()
{
    startTransfer(true);
}

void APgCalibController::startTransfer(bool send)
{
    if (!hasWidgets() || !_ds || !_services)
        return;
    // No slot reported, or "presets are disabled": a read takes the factory slot. A write goes only
    // into a user slot: slot 0 holds the instrument's own calibration.
    const int slot = send ? currentSlot() : std::max(0, currentSlot());
    if (send && slot < 1) {
        logLine(QtWarningMsg, QStringLiteral(">> no preset slot to send the calibration to"));
        // Re-applies the slot state, so upload ends disabled again.
        updateSlotControls();
        return;
    }
    // The busy set, the transfer buttons and the slot combo stay off until unlockAfterTransfer.
    setBusySetEnabled(false);
    _w.slot->setEnabled(false);
    _transfer_step.start(_ds, this, [this, slot, send] {
        // The slot is never below 0 here, so it fits in quint16.
        _services->transferSlot(quint16(slot), send);
        // Refused (the user was told): the page is usable again, unless another transfer runs.
        if (!_services->isTransferBusy())
            unlockAfterTransfer();
    });
}

void APgCalibController::lockForTransfer(QPushButton* button)
{
    // Our own transfer has already left its handshake; a step still waiting was asked on a link that
    // has gone since (this read is the reconnection's) and must not run on the new one.
    cancelPendingSteps();
    if (!hasWidgets())
        return;
    setGroupsEnabled(false);
    setBusySetEnabled(false);
    _w.slot->setEnabled(false);
    showSourceText();
    // The button of the running direction turns yellow; unlockAfterTransfer restores both colours.
    CalibUI::setButtonColor(button, QColor(Qt::yellow));
}

// Download and upload both go through lockForTransfer; only the button that is painted differs.
void APgCalibController::slotInitRequestCalibData()
{
    lockForTransfer(_w.download);
}

void APgCalibController::slotInitSendCalibData()
{
    lockForTransfer(_w.upload);
}

// Both finish signals end the same way.
void APgCalibController::slotFinishedRequestCalibData()
{
    slotTransferEnded();
}

void APgCalibController::slotFinishedSendCalibData()
{
    slotTransferEnded();
}

void APgCalibController::slotTransferStarted()
{
    // Locks the same controls as lockForTransfer, but cancels no step and paints no button.
    if (!hasWidgets())
        return;
    setGroupsEnabled(false);
    setBusySetEnabled(false);
    _w.slot->setEnabled(false);
}

void APgCalibController::slotTransferEnded()
{
    // The transfer has told the user how it ended; a transfer the user asked for meanwhile, or one that
    // began from its end, still waits.
    if (!hasWidgets() || _transfer_step.isPending() || (_services && _services->isTransferBusy()))
        return;
    unlockAfterTransfer();
}

void APgCalibController::unlockAfterTransfer()
{
    if (!hasWidgets())
        return;
    // Brings back the groups, the busy set and, through setBusySetEnabled, the slot controls. It
    // resets both transfer buttons' colour and then re-reads the source and the measured colours.
    setGroupsEnabled(true);
    setBusySetEnabled(true);
    CalibUI::setButtonColor(_w.download, _default_button_color);
    CalibUI::setButtonColor(_w.upload, _default_button_color);
    showSourceText();
    updateCalibButtonsColors();
}

void APgCalibController::openDialogIn(QFileDialog* dialog, const QString& dir, const QString& missing_text)
{
    if (!dialog)
        return;
    QString start = dir;
    // A missing folder is logged, and the dialog then opens with an empty start directory.
    if (!CalibPath::dirExists(dir)) {
        logLine(QtWarningMsg, missing_text + dir);
        start.clear();
    }
    dialog->setDirectory(start);
    // open() returns at once; the result arrives through the finished signal connected in
    // builtDialog.
    dialog->open();
}

void APgCalibController::openLocalPath(const QString& path, const QString& failure_text) const
{
    // On failure, a warning box raised as a user action shows the path.
    if (ZCore::DesktopOpener::openLocalPath(path))
        return;
    ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + failure_text + path, nullptr,
                               ZCore::EBoxTrigger::USER_ACTION);
}

void APgCalibController::openInDeviceDir(QFileDialog* dialog)
{
    openDialogIn(dialog, _services ? _services->deviceDir() : QString(),
                 QStringLiteral(">> calib device dir wasn't found: "));
}

QFileDialog* APgCalibController::builtDialog(QFileDialog*& slot, QFileDialog::AcceptMode accept_mode,
                                             QFileDialog::FileMode file_mode, const QString& default_suffix,
                                             void (APgCalibController::*finished)(int))
{
    // Returns the existing dialog, or null when there is no form. Otherwise it builds the dialog
    // once, connects its finished signal to the given handler and runs slotRetranslate to set the
    // title and filters.
    if (slot || !_ui)
        return slot;
    slot = Ui::Components::FileDialogs::make(_parent, accept_mode, file_mode, default_suffix);
    connect(slot, &QFileDialog::finished, this, finished);
    slotRetranslate();
    return slot;
}

void APgCalibController::slotCalibSaveFile()
{
    openInDeviceDir(builtDialog(_save_dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                                QStringLiteral("cbinx"), &APgCalibController::slotProcessCalibSaveFile));
}

void APgCalibController::slotProcessCalibSaveFile(int dialog_result)
{
    const std::optional<QString> file =
        Ui::Components::FileDialogs::acceptedFile(_save_dialog, dialog_result, tag(), QStringLiteral("save"));
    // Nothing is written unless acceptedFile returned a file.
    if (file && _services)
        _services->saveCalibrationFile(*file);
}

void APgCalibController::slotCalibLoadFile()
{
    openInDeviceDir(builtDialog(_load_dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                QStringLiteral("cbinx"), &APgCalibController::slotProcessCalibLoadFile));
}

void APgCalibController::slotProcessCalibLoadFile(int dialog_result)
{
    const std::optional<QString> file =
        Ui::Components::FileDialogs::acceptedFile(_load_dialog, dialog_result, tag(), QStringLiteral("load"));
    if (file && _services)
        _services->readCalibrationFile(*file);
}

void APgCalibController::slotCalibCreateStandardsFile()
{
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    QFileDialog* dialog =
        builtDialog(_create_standards_dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                    QStringLiteral("yaml"), &APgCalibController::slotProcessCalibCreateStandardsFile);
    openDialogIn(dialog, _calib_adjust ? _calib_adjust->getStandardsDir() : QString(),
                 QStringLiteral(">> calib standards dir wasn't found: "));
}

void APgCalibController::slotProcessCalibCreateStandardsFile(int dialog_result)
{
    const std::optional<QString> chosen = Ui::Components::FileDialogs::acceptedFile(
        _create_standards_dialog, dialog_result, tag(), QStringLiteral("create standards"));
    if (!chosen)
        return;
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    if (!_calib_adjust || !hasWidgets())
        return;
    const QString path = *chosen;
    // Nothing is opened or listed when the file could not be created.
    if (!_calib_adjust->createStandardsFile(path))
        return;
    //% "Can't request OS to open calib standards file.\nPlease, try to browse following path manually: "
    openLocalPath(path, qtTrId(QT_TRID_NOOP("wb_err_cant_request_os_open_calib_standards_file")));
    QComboBox* kits = _w.standards;
    // Item 0 is the empty no-kit entry, so the search starts at 1. Paths compare without regard to
    // case, so a kit already listed is not added twice.
    for (int i = 1; i < kits->count(); ++i)
        if (kits->itemData(i).toString().compare(path, Qt::CaseInsensitive) == 0)
            return;
    addStandardsComboItem(path);
}

void APgCalibController::slotCalibOpenStandardsFolder()
{
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    if (!_calib_adjust)
        return;
    //% "Can't request OS to open calib standards directory.\nPlease, try to browse following path manually: "
    openLocalPath(_calib_adjust->getStandardsDir(),
                  qtTrId(QT_TRID_NOOP("wb_err_cant_request_os_open_calib_standards_folder")));
}

void APgCalibController::fillStandardsCombo()
{
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    clearStandardsCombo();
    if (!_calib_adjust || !hasWidgets())
        return;
    // Every readable file in the standards folder becomes an entry, whatever its extension, shown
    // by base name with the full path as its data.
    QDirIterator files(_calib_adjust->getStandardsDir(), QDir::Files | QDir::Readable | QDir::NoDotAndDotDot);
    while (files.hasNext())
        addStandardsComboItem(files.next());
}

void APgCalibController::clearStandardsCombo()
{
    QComboBox* kits = _w.standards;
    // Item 0 always stays; when it is alone there is nothing to remove.
    if (!kits || kits->count() <= 1)
        return;
    const QSignalBlocker blocker(kits);
    // Removed from the end with signals blocked, then item 0 is selected, so no kit load is
    // triggered.
    while (kits->count() > 1)
        kits->removeItem(kits->count() - 1);
    kits->setCurrentIndex(0);
}

void APgCalibController::addStandardsComboItem(const QString& path)
{
    if (_w.standards && !path.isEmpty())
        _w.standards->addItem(CalibPath::baseName(path), path);
}

void APgCalibController::slotUIChangedCombStandards(int new_index)
{
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    // An index of -1 (combo emptied) is ignored; item 0 passes its empty path to
    // loadStandardsFile.
    if (!_calib_adjust || !_w.standards || new_index < 0)
        return;
    _calib_adjust->loadStandardsFile(_w.standards->itemData(new_index).toString());
}

void APgCalibController::slotLoadedNewStandards()
{
    Ui::Components::assertModeMember(_calib_adjust, _mode, "calib_adjust");
    QComboBox* kits = _w.standards;
    if (!kits)
        return;
    // Blocked so that selecting the loaded kit does not load it again.
    const QSignalBlocker blocker(kits);
    const QString kit_path = _services ? _services->loadedKitPath() : QString();
    // The entry is matched by base name; when no item matches, setCurrentText leaves the selection
    // unchanged.
    if (!kit_path.isEmpty())
        kits->setCurrentText(CalibPath::baseName(kit_path));
    else
        kits->setCurrentIndex(0);
    updateKitFileLabel();
}

void APgCalibController::updateKitFileLabel()
{
    if (!hasWidgets())
        return;
    const QString name = _services ? _services->activeKitName() : QString();
    QLabel* label = _w.kit_file_name;
    QComboBox* kits = _w.standards;
    bool matches = false;
    if (!name.isEmpty()) {
        label->setText(name);
        // Black when the active kit matches the combo's choice and red when they differ, for
        // example kit "a" active while "b" is selected. With no active kit, only item 0 counts as
        // a match.
        matches = name == kits->currentText();
    } else {
        //% "no file"
        label->setText(qtTrId(QT_TRID_NOOP("wb_calib_kit_no_file")));
        matches = kits->currentIndex() == 0;
    }
    CalibUI::setTextColor(label, matches ? QColor(Qt::black) : QColor(Qt::red));
}

void APgCalibController::slotChangedUseCWMode(bool cw_mode_enabled)
{
    // Passes the CW flag on to the base class's menu handling.
    enableMenuOutsideCWMode(cw_mode_enabled);
}

} // namespace Controller::Abstract
