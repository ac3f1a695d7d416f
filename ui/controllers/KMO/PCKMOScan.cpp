/*
 * Drives the scan range page: start, stop, center and span fields plus the bandwidth, RF input and
 * scan mode combos, all acting on the range that the selected chart view targets. Selecting a view
 * drops the old range's connections and connects to the new range, whose signals refresh the
 * widgets. A combo change waits in _combo_changes for the end of the scan's iteration and is
 * dropped if its range is deleted first. While a through calibration records, the range fields and
 * bandwidth combo are locked.
 */
#include "ui/controllers/KMO/PCKMOScan.h"

#include "core/common/EDeviceClasses.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/MDevice.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "ui/components/ZFreqLineEdit.h"
#include "ui/controllers/abstract/ZPageWidgets.h"
#include "ui/forms/MainWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QThread>

namespace Controller::KMO {

namespace {

using ScanOptions = EParseScanRangeOptions;
using Controller::Abstract::ZScanRangeFields;
using ZData::KMO::DS::KMORangeSliced;

// Step handed to all four range fields in initPage.
constexpr float SCAN_RANGE_STEP = 5.0f;
// Fills the %1 of each widget name looked up in initPage.
const QString MODE = QStringLiteral("kmo");

// RF input level text: the signed number, a space and the translated dB unit.
QString levelText(qint8 level)
{
    return ZCore::UtilityModules::ZMath::toSignedString(int(level), true, true) + QLatin1Char(' ') +
           ZCore::LM::TranslateRegistry::instance().units_decibel;
}

} // namespace

PCKMOScan::PCKMOScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCKMOScan");
}

PCKMOScan::~PCKMOScan()
{
    // Pending combo changes are cancelled so none runs after the controller is gone.
    cancelPendingChanges();
}

void PCKMOScan::logStep(const char* method) const
{
    ZCore::Utility::logStep(
        tag(), (QStringLiteral("Controller::KMO::PCKMOScan::") + QLatin1String(method)).toUtf8().constData());
}

bool PCKMOScan::hasWidgets() const
{
    // True only when all three combos, the RF input label and the four range fields were found.
    for (QComboBox* combo : _combos)
        if (!combo)
            return false;
    return _rfi_label && _range_fields.field(ScanOptions::START) && _range_fields.field(ScanOptions::STOP) &&
           _range_fields.field(ScanOptions::CENTER) && _range_fields.field(ScanOptions::SPAN);
}

void PCKMOScan::initDependencies()
{
    logStep("initDependencies");
    namespace PS = ZData::DS::PresetServices;
    // Each service is looked up by device class; the asserts flag a missing one in debug builds,
    // and later uses check for null.
    _kmo_ds = PS::dataScanAs<ZData::KMO::SKMODataScan>(ZData::EDeviceClasses::KMO);
    Z_ASSERT((_kmo_ds) != nullptr);
    _kmo_dp = PS::deviceParamsAs<ZData::KMO::SKMODeviceParams>(ZData::EDeviceClasses::KMO);
    Z_ASSERT((_kmo_dp) != nullptr);
    _kmo_calib = PS::calibrationAs<ZData::KMO::SKMOCalibration>(ZData::EDeviceClasses::KMO);
    Z_ASSERT((_kmo_calib) != nullptr);
}

void PCKMOScan::initPage()
{
    logStep("initPage");
    APgController::initPage();
    const Controller::Abstract::ZPageWidgets find(_parent, MODE);
    _range_fields.initFields(find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_start"),
                             find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_stop"),
                             find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_center"),
                             find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_span"), SCAN_RANGE_STEP);
    // _combos is indexed by ERangeCombo, the same index used for _combo_changes and
    // _pending_range_gone.
    _combos[BAND] = find.get<QComboBox>("comb_%1_scan_band");
    _combos[RFI] = find.get<QComboBox>("comb_%1_scan_rfi");
    _combos[SCAN_MODE] = find.get<QComboBox>("comb_%1_scan_mode");
    _rfi_label = find.get<QLabel>("label_%1_scan_rfi");
}

void PCKMOScan::loadResources()
{
    logStep("loadResources");
    APgController::loadResources();
    _range_fields.createValidators();
}

void PCKMOScan::unloadResources()
{
    logStep("unloadResources");
    _range_fields.destroyValidators();
    APgController::unloadResources();
}

bool PCKMOScan::loadConnections()
{
    logStep("loadConnections");
    _connections << connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
                            &PCKMOScan::slotGotDeviceParams);
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCKMOScan::slotSelectedNewChartView);
    if (_kmo_calib) {
        _connections << connect(_kmo_calib, &ZData::KMO::SKMOCalibration::signalMeasuringStandard, this,
                                &PCKMOScan::slotMeasuringThrough);
        // Applies the recording state at load time, since the signal reports only later changes.
        slotMeasuringThrough(_kmo_calib->isRecording());
    }
    return APgController::loadConnections();
}

void PCKMOScan::slotMeasuringThrough(bool measuring)
{
    if (!hasWidgets())
        return;
    // A through recorded across a change of its range or bandwidth would be stored for another grid.
    _range_fields.setEnabled(!measuring);
    // The RF input and scan mode combos stay usable during a recording.
    _combos[BAND]->setEnabled(!measuring);
}

bool PCKMOScan::unloadConnections()
{
    logStep("unloadConnections");
    // A change still waiting for the end of an iteration belongs to this load.
    cancelPendingChanges();
    // Range and view connections are dropped, so no range or view signal reaches the page after
    // the unload.
    disconnectRange();
    QObject::disconnect(_view_connection);
    _view_connection = {};
    return APgController::unloadConnections();
}

bool PCKMOScan::loadUIConnections()
{
    logStep("loadUIConnections");
    if (!hasWidgets())
        return false;
    // Each field's commit goes to slotParseScanRangeOptions with that field's option.
    _range_fields.connectCommits(this, _ui_connections,
                                 [this](const QString& text, EParseScanRangeOptions option) {
                                     slotParseScanRangeOptions(text, option);
                                 });
    _ui_connections << connect(_combos[BAND], qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCKMOScan::slotUiBWIndexChanged);
    _ui_connections << connect(_combos[RFI], qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCKMOScan::slotUiRFIIndexChanged);
    _ui_connections << connect(_combos[SCAN_MODE], qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCKMOScan::slotUiScanModeChanged);
    return APgController::loadUIConnections();
}

bool PCKMOScan::unloadUIConnections()
{
    logStep("unloadUIConnections");
    return APgController::unloadUIConnections();
}

std::optional<ZData::KMO::EKMORangeNo> PCKMOScan::targetRangeNo() const
{
    // No selected view means no target range.
    if (!_selected_chartview)
        return std::nullopt;
    return _selected_chartview->getTargetScanRange();
}

KMORangeSliced* PCKMOScan::targetRange() const
{
    const std::optional<ZData::KMO::EKMORangeNo> range_no = targetRangeNo();
    // Null when there is no view, no target range number or no data scan service.
    return range_no && _kmo_ds ? _kmo_ds->getRangeSliced(*range_no) : nullptr;
}

KMORangeSliced* PCKMOScan::checkedTargetRange() const
{
    // The assert fires only with a view selected, so having no view is not flagged.
    if (!_selected_chartview)
        return nullptr;
    KMORangeSliced* scan_range = targetRange();
    Z_ASSERT((scan_range) != nullptr);
    return scan_range;
}

void PCKMOScan::slotSelectedNewChartView()
{
    // Connections of the previous range and view are dropped before the new view is taken.
    disconnectRange();
    QObject::disconnect(_view_connection);
    _view_connection = {};
    ZChart::Abstract::AChartView* selected = _parent ? _parent->getSelectedChartView() : nullptr;
    // Any other view (or none) leaves the page without one.
    auto* chart_view = qobject_cast<ZChart::KMO::ZKMOChartView*>(selected);
    // A view of another kind fails the assert in debug builds and leaves the page with no selected
    // view.
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (chart_view)
        _view_connection = connect(chart_view, &QObject::destroyed, this, [this] {
            ZCore::Utility::logLine(
                tag(), QtInfoMsg,
                QStringLiteral(">> selected ZKMOChartView destroyed -> nullifying pointer"));
            _selected_chartview = nullptr;
            disconnectRange();
        });
    // Connects to the new view's range, then refreshes limits and widgets from it.
    connectTargetRange();
    slotRangeUpdated();
}

void PCKMOScan::connectTargetRange()
{
    KMORangeSliced* scan_range = checkedTargetRange();
    if (!scan_range)
        return;
    // Remembered so disconnectRange can compare the range's thread with its own.
    _connected_range = scan_range;
    _range_connections << connect(scan_range, &KMORangeSliced::signalUpdated, this,
                                  &PCKMOScan::slotRangeUpdated);
    _range_connections << connect(scan_range, &KMORangeSliced::signalChangedBWIndex, this,
                                  &PCKMOScan::slotChangedBWIndex);
    _range_connections << connect(scan_range, &KMORangeSliced::signalChangedRFIIndex, this,
                                  &PCKMOScan::slotChangedRFIIndex);
    _range_connections << connect(scan_range, &KMORangeSliced::signalChangedScanMode, this,
                                  &PCKMOScan::slotChangedScanMode);
}

void PCKMOScan::disconnectRange()
{
    // From another thread, the call is posted to the controller's thread and returns, so the work
    // always runs there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { disconnectRange(); }, Qt::QueuedConnection);
        return;
    }
    // A nested call while the range is being let go has nothing left to do.
    if (_disconnecting)
        return;
    // Set for the duration, so a nested call from a handler run during the disconnect returns at
    // once.
    _disconnecting = true;
    // A range the data scan service deleted took its connections with it.
    if (_connected_range && _connected_range->thread() != QThread::currentThread())
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> skip manual disconnect (scan_range thread != controller "
                                               "thread). Rely on auto-disconnect"));
    else
        _range_connections.disconnectAll();
    // Cleared on both paths, so the next connect starts with no remembered range.
    _connected_range = nullptr;
    _disconnecting = false;
}

void PCKMOScan::cancelPendingChanges()
{
    // For each combo, the range-gone watch and the pending change are both dropped.
    for (int which = 0; which < COMBOS_COUNT; ++which) {
        QObject::disconnect(_pending_range_gone[which]);
        _combo_changes[which].cancel();
    }
}

void PCKMOScan::slotRangeUpdated()
{
    // Logged and ignored, because the view may have been destroyed between the signal and this
    // slot.
    if (!_selected_chartview) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> slotRangeUpdated(): _selected_chartview is null (probably destroyed)"));
        return;
    }
    KMORangeSliced* scan_range = checkedTargetRange();
    if (!scan_range)
        return;
    // Limits come first, so the values refreshed next are shown against the new limits.
    _range_fields.updateLimits(scan_range);
    refreshControls();
}

void PCKMOScan::refreshControls()
{
    // Every step returns early without a target range.
    KMORangeSliced* scan_range = checkedTargetRange();
    if (!scan_range)
        return;
    _range_fields.refresh(scan_range);
    slotChangedBWIndex();
    slotChangedRFIIndex();
    slotChangedScanMode();
}

void PCKMOScan::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview)
        return;
    KMORangeSliced* scan_range = checkedTargetRange();
    if (!scan_range)
        return;
    // Afterwards the full refresh rewrites every widget from the range's own values.
    _range_fields.apply(scan_range, source_text, option);
    refreshControls();
}

void PCKMOScan::changeRangeCombo(ERangeCombo which, int new_index, RangeSetter setter)
{
    Z_ASSERT((_kmo_ds) != nullptr);
    // Index -1 from a combo without a current item is ignored.
    if (!_kmo_ds || !_selected_chartview || new_index < 0)
        return;
    const std::optional<ZData::KMO::EKMORangeNo> range_no = targetRangeNo();
    KMORangeSliced* scan_range = targetRange();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range || !range_no)
        return;
    // The range of this choice; a range the service deleted meanwhile is left alone.
    const QPointer<KMORangeSliced> range = scan_range;
    // Keeps at most one range-gone watch per combo.
    QObject::disconnect(_pending_range_gone[which]);
    // The setter runs when the scan's iteration on this range number ends; the combo is handed
    // along with the change.
    _combo_changes[which].start(
        _kmo_ds, this, _combos[which],
        [this, which, range, setter, new_index] {
            // Once the change runs, its range-gone watch is no longer needed.
            QObject::disconnect(_pending_range_gone[which]);
            // Calls the setter through its member pointer; for BAND with index 2 this is
            // setBWIndex(2).
            if (range)
                (range.data()->*setter)(quint8(new_index));
        },
        *range_no);
    // The service deleting its ranges ahead of this page's unload drops the change.
    if (_combo_changes[which].isPending())
        _pending_range_gone[which] =
            connect(scan_range, &QObject::destroyed, this, [this, which] { _combo_changes[which].cancel(); });
}

void PCKMOScan::slotUiBWIndexChanged(int new_index)
{
    changeRangeCombo(BAND, new_index, &KMORangeSliced::setBWIndex);
}

void PCKMOScan::slotUiRFIIndexChanged(int new_index)
{
    changeRangeCombo(RFI, new_index, &KMORangeSliced::setRFIIndex);
}

void PCKMOScan::slotUiScanModeChanged(int new_index)
{
    changeRangeCombo(SCAN_MODE, new_index, &KMORangeSliced::setScanMode);
}

void PCKMOScan::showRangeCombo(QComboBox* combo, std::optional<quint8> index)
{
    // Without a combo or a value the combo keeps what it shows.
    if (!combo || !index)
        return;
    // Blocked, so showing the range's value does not start a new combo change.
    const QSignalBlocker blocker(combo);
    // An index past the items leaves the combo without a current item.
    combo->setCurrentIndex(*index < combo->count() ? int(*index) : -1);
}

void PCKMOScan::slotChangedBWIndex()
{
    // Without a selected view no range is looked up and the combo keeps its index.
    const KMORangeSliced* scan_range = _selected_chartview ? targetRange() : nullptr;
    showRangeCombo(_combos[BAND],
                   scan_range ? std::optional<quint8>(scan_range->getBWIndex()) : std::nullopt);
}

void PCKMOScan::slotChangedRFIIndex()
{
    const KMORangeSliced* scan_range = _selected_chartview ? targetRange() : nullptr;
    showRangeCombo(_combos[RFI],
                   scan_range ? std::optional<quint8>(scan_range->getRFIIndex()) : std::nullopt);
}

void PCKMOScan::slotChangedScanMode()
{
    const KMORangeSliced* scan_range = _selected_chartview ? targetRange() : nullptr;
    showRangeCombo(_combos[SCAN_MODE],
                   scan_range ? std::optional<quint8>(scan_range->getScanMode()) : std::nullopt);
}

void PCKMOScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    switch (option) {
    case ZData::EDeviceOptions::BANDWIDTH:
        Z_ASSERT((_kmo_dp) != nullptr);
        // The combo is refilled from the device's bandwidths, then shows the range's bandwidth
        // index.
        ZScanRangeFields::fillBandwidthCombo(_combos[BAND],
                                             _kmo_dp ? _kmo_dp->getBandwidths() : QVector<float>(), -1);
        slotChangedBWIndex();
        break;
    case ZData::EDeviceOptions::RF_INPUT:
        fillRFInputCombo();
        slotChangedRFIIndex();
        break;
    default:
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> ignored option: ") +
                                    EnumPrinter::toString<ZData::EDeviceOptions>(option));
        break;
    }
}

void PCKMOScan::fillRFInputCombo()
{
    QComboBox* combo = _combos[RFI];
    if (!combo || !_rfi_label)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    Z_ASSERT((_kmo_dp) != nullptr);
    if (!_kmo_dp)
        return;
    const QByteArray& levels = _kmo_dp->getRFInputs();
    const QByteArray& ports = _kmo_dp->getRFInputPorts();
    if (levels.isEmpty())
        return;
    // A choice exists with more than one level or more than one port; ports win, so ports 0 and 1
    // give items "1" and "2", one port with three levels gives three level items, and one of each
    // hides combo and label.
    const bool choice = levels.size() > 1 || ports.size() > 1;
    combo->setVisible(choice);
    _rfi_label->setVisible(choice);
    if (choice) {
        if (ports.size() > 1) {
            for (int i = 0; i < ports.size(); ++i)
                combo->addItem(QString::number(int(qint8(ports.at(i))) + 1), i);
        } else {
            for (int i = 0; i < levels.size(); ++i)
                combo->addItem(levelText(qint8(levels.at(i))), i);
        }
    }
    // No current item until slotChangedRFIIndex shows the range's index.
    combo->setCurrentIndex(-1);
}

void PCKMOScan::retextRFInputCombo()
{
    Z_ASSERT((_kmo_dp) != nullptr);
    QComboBox* combo = _combos[RFI];
    // Port items are plain numbers, so only level items are retexted.
    if (!_kmo_dp || !combo || _kmo_dp->getRFInputPorts().size() > 1)
        return;
    const QByteArray& levels = _kmo_dp->getRFInputs();
    for (int i = 0; i < levels.size() && i < combo->count(); ++i)
        combo->setItemText(i, levelText(qint8(levels.at(i))));
}

void PCKMOScan::slotRetranslate()
{
    APgController::slotRetranslate();
    Z_ASSERT((_kmo_dp) != nullptr);
    if (_kmo_dp)
        ZScanRangeFields::retextBandwidthCombo(_combos[BAND], _kmo_dp->getBandwidths());
    retextRFInputCombo();
}

} // namespace Controller::KMO
