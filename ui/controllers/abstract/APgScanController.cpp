/*
 * Drives a scan-settings page for one mode. findWidgets fills each widget name with _mode. Edits
 * to range, points, bandwidth, delay, CW, averaging and resistance go to the ASweepDataScan in _ds
 * and to _calib. Values come back through refreshControls, which sets widgets with signals blocked
 * so showing a value never re-sends it. Points and bandwidth changes wait in pending-change
 * helpers, which cancelPendingChanges drops on unload and destruction. Grid and CW locks combine
 * the CW state with whether a calibration standard is being measured.
 */
#include "ui/controllers/abstract/APgScanController.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/managers/MDevice.h"
#include "core/services/abstract/ASScanDeviceParams.h"
#include "core/services/abstract/ASVectorCalibration.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/ds/ScanPP.h"
#include "ui/components/AProcessIndicator.h"
#include "ui/components/AScanParamsIndicator.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/StatusBarSlots.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/components/ZFreqLineEdit.h"
#include "ui/controllers/abstract/ZPageWidgets.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace Controller::Abstract {

namespace {

using ScanOptions = EParseScanRangeOptions;

// Step shared by the range edits and the CW frequency edit; the limits below bound the delay and
// resistance validators.
constexpr float SCAN_PAGE_RANGE_STEP = 5.0f;
constexpr int SCAN_PAGE_EL_DELAY_LIMIT = 9999;
constexpr int SCAN_PAGE_REF_RESIST_MIN = 25;
constexpr int SCAN_PAGE_REF_RESIST_MAX = 100;

// Sets a box without emitting stateChanged, so a refresh from the service never calls the slot
// that writes back.
void setCheckedQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

// Detaches the validator from its edit before deleting it, and nulls the member so a second unload
// deletes nothing.
template <typename V> void dropValidator(QLineEdit* edit, V*& validator)
{
    if (edit)
        edit->setValidator(nullptr);
    delete validator;
    validator = nullptr;
}

} // namespace

APgScanController::APgScanController(MainWindow* parent, QWidget* target_page,
                                     const QString& page_header_tr_id, const QString& mode)
    : APgController(parent, target_page, page_header_tr_id), _mode(mode)
{
}

APgScanController::~APgScanController()
{
    // The pending point and bandwidth changes hold lambdas that capture this, so they are
    // cancelled before the controller goes.
    cancelPendingChanges();
}

void APgScanController::findWidgets()
{
    // Each name's %1 is filled with _mode, so the same names pick out this mode's widgets.
    const ZPageWidgets find(_parent, _mode);
    _w.start = find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_start");
    _w.stop = find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_stop");
    _w.center = find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_center");
    _w.span = find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_span");
    _w.points = find.get<QComboBox>("comb_%1_scan_points");
    _w.band = find.get<QComboBox>("comb_%1_scan_band");
    _w.el_delay_value = find.get<Ui::Components::ClampedLineEdit>("le_%1_scan_el_delay_value");
    _w.el_delay_enabled = find.get<QCheckBox>("cb_%1_scan_el_delay_enabled");
    _w.cw_mode_value = find.get<Ui::Components::ZFreqLineEdit>("le_%1_scan_cw_mode_value");
    _w.cw_mode_enabled = find.get<QCheckBox>("cb_%1_scan_cw_mode_enabled");
    _w.time_avg_value = find.get<QSpinBox>("sb_%1_scan_time_avg_value");
    _w.time_avg_enabled = find.get<QCheckBox>("cb_%1_scan_time_avg_enabled");
    _w.ref_resist_value = find.get<Ui::Components::ClampedLineEdit>("le_%1_scan_ref_resist_value");
    _w.ref_resist_enabled = find.get<QCheckBox>("cb_%1_scan_ref_resist_enabled");
}

bool APgScanController::hasWidgets() const
{
    // Every widget is required. With any one missing, loading the UI fails and most slots and
    // refreshes return without acting.
    return _w.start && _w.stop && _w.center && _w.span && _w.points && _w.band && _w.el_delay_value &&
           _w.el_delay_enabled && _w.cw_mode_value && _w.cw_mode_enabled && _w.time_avg_value &&
           _w.time_avg_enabled && _w.ref_resist_value && _w.ref_resist_enabled;
}

ZData::Abstract::ASweepDataScan* APgScanController::checkedScan() const
{
    // Asserts that _ds is set for this mode, but hands it out only when all widgets were found;
    // callers treat null as "do nothing".
    Ui::Components::assertModeMember(_ds, _mode, "ds");
    return hasWidgets() ? _ds : nullptr;
}

void APgScanController::logStep(const char* method) const
{
    ZCore::Utility::logStep(
        tag(), (qualifiedName() + QStringLiteral("::") + QLatin1String(method)).toUtf8().constData());
}

void APgScanController::initPage()
{
    logStep("initPage");
    // The page's widgets exist from here: the window builds a class page when its controllers are prepared.
    findWidgets();
    // The base header setup runs even when widgets are missing; only the field setup below needs
    // them.
    APgController::initPage();
    if (!hasWidgets())
        return;
    // Start, stop, center and span go to _range_fields, which from then on handles their
    // validators, commits, limits and refresh.
    _range_fields.initFields(_w.start, _w.stop, _w.center, _w.span, SCAN_PAGE_RANGE_STEP);
    _w.el_delay_value->initConnections();
    _w.cw_mode_value->initConnections();
    _w.cw_mode_value->setStep(SCAN_PAGE_RANGE_STEP);
    _w.ref_resist_value->initConnections();
    ZScanRangeFields::fillPointsCombo(_w.points);
}

bool APgScanController::loadConnections()
{
    logStep("loadConnections");
    using ZData::Abstract::ASweepDataScan;
    // Only the BANDWIDTH and SCAN_RANGE options of this signal are acted on in
    // slotGotDeviceParams.
    _connections << connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
                            &APgScanController::slotGotDeviceParams);
    // The slicer of this load; the service makes a new one with its next load.
    if (ZData::DS::ARangeSliced* range = _ds ? _ds->getRangeSliced() : nullptr)
        _connections << connect(range, &ZData::DS::ARangeSliced::signalUpdated, this,
                                &APgScanController::slotRangeUpdated);
    // Without _calib, the bandwidth and standard-measurement signals are not connected and the
    // page follows neither.
    if (_calib) {
        _connections << connect(_calib, &ZData::Abstract::ASVectorCalibration::signalChangedBandwidthIdx,
                                this, &APgScanController::slotChangedBandwidthIndex);
        _connections << connect(_calib, &ZData::Abstract::ASVectorCalibration::signalMeasuringStandard, this,
                                &APgScanController::slotMeasuringStandard);
    }
    if (_ds)
        _connections << connect(_ds, &ASweepDataScan::signalChangedUseCWMode, this,
                                &APgScanController::slotChangedUseCWMode);
    // The base runs last, so the language connection is appended to the same list.
    return APgController::loadConnections();
}

bool APgScanController::unloadConnections()
{
    logStep("unloadConnections");
    // A change still waiting for the end of a sweep belongs to this load.
    cancelPendingChanges();
    return APgController::unloadConnections();
}

bool APgScanController::loadUIConnections()
{
    logStep("loadUIConnections");
    // Returning false makes load stop with the UI flag false, so a page without its widgets never
    // counts as loaded.
    if (!hasWidgets())
        return false;
    _range_fields.connectCommits(this, _ui_connections,
                                 [this](const QString& text, EParseScanRangeOptions option) {
                                     slotParseScanRangeOptions(text, option);
                                 });
    // Points go through the same parser as the range edits, under the POINTS option.
    _ui_connections << connect(_w.points, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        slotParseScanRangeOptions(text, ScanOptions::POINTS);
    });
    _ui_connections << connect(_w.band, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &APgScanController::slotCombBandwidthChanged);
    _ui_connections << connect(_w.el_delay_value, &QLineEdit::returnPressed, this,
                               &APgScanController::slotUiChangedElDelayValue);
    _ui_connections << connect(_w.el_delay_enabled, &QCheckBox::stateChanged, this,
                               &APgScanController::slotUiChangedApplyElDelay);
    _ui_connections << connect(_w.cw_mode_value, &QLineEdit::returnPressed, this,
                               &APgScanController::slotUiChangedCWModeValue);
    _ui_connections << connect(_w.cw_mode_enabled, &QCheckBox::stateChanged, this,
                               &APgScanController::slotUiChangedUseCWMode);
    _ui_connections << connect(_w.time_avg_value, qOverload<int>(&QSpinBox::valueChanged), this,
                               &APgScanController::slotUiChangedTimeAvgWindowSize);
    _ui_connections << connect(_w.time_avg_enabled, &QCheckBox::stateChanged, this,
                               &APgScanController::slotUiChangedApplyTimeAvg);
    _ui_connections << connect(_w.ref_resist_value, &QLineEdit::returnPressed, this,
                               &APgScanController::slotUiChangedRefResistValue);
    _ui_connections << connect(_w.ref_resist_enabled, &QCheckBox::stateChanged, this,
                               &APgScanController::slotUiChangedApplyRefResist);
    return APgController::loadUIConnections();
}

bool APgScanController::unloadUIConnections()
{
    logStep("unloadUIConnections");
    // Only the base list is dropped, since every UI connection made above lives in
    // _ui_connections.
    return APgController::unloadUIConnections();
}

void APgScanController::loadResources()
{
    logStep("loadResources");
    APgController::loadResources();
    // The validators and indicators need the widgets and the form's status bar; without them the
    // page loads bare.
    if (!_ui || !hasWidgets())
        return;
    _range_fields.createValidators();
    _el_delay_validator =
        new QIntValidator(-SCAN_PAGE_EL_DELAY_LIMIT, SCAN_PAGE_EL_DELAY_LIMIT, _w.el_delay_value);
    _w.el_delay_value->setValidator(_el_delay_validator);
    // Created with 0..0 limits. The SCAN_RANGE case of slotGotDeviceParams sets the real ones in
    // MHz once both ends are reported.
    _cw_mode_validator =
        new Ui::Components::ZDoubleValidator(0, 0, ZScanRangeFields::DECIMALS, _w.cw_mode_value);
    _w.cw_mode_value->setValidator(_cw_mode_validator);
    _ref_resist_validator =
        new QIntValidator(SCAN_PAGE_REF_RESIST_MIN, SCAN_PAGE_REF_RESIST_MAX, _w.ref_resist_value);
    _w.ref_resist_value->setValidator(_ref_resist_validator);
    // The instrument's limits when the options arrived before this load.
    slotGotDeviceParams(ZData::EDeviceOptions::SCAN_RANGE);

    _scan_params_indicator = createScanParamsIndicator();
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _scan_params_indicator,
                                           Ui::Components::StatusBarSlots::RANK_SCAN_PARAMS);
    _process_indicator = createProcessIndicator();
    // Each indicator goes into the main status bar under its own rank constant.
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _process_indicator,
                                           Ui::Components::StatusBarSlots::RANK_PROCESS, true);
    // Takes the current slicer's limits and fills every control before the page is used.
    slotRangeUpdated();
    // A measurement that ended while the page was unloaded left its locks behind.
    slotMeasuringStandard(isMeasuringStandard());
}

// Undoes loadResources: validators are detached and deleted, and each indicator is deleted after
// its removal from the status bar.
void APgScanController::unloadResources()
{
    logStep("unloadResources");
    _range_fields.destroyValidators();
    dropValidator(_w.el_delay_value, _el_delay_validator);
    dropValidator(_w.cw_mode_value, _cw_mode_validator);
    dropValidator(_w.ref_resist_value, _ref_resist_validator);
    // After releaseWindow _ui is null, so the indicators are only deleted, not looked up in the
    // status bar.
    if (_ui) {
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _scan_params_indicator);
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _process_indicator);
    }
    delete _scan_params_indicator;
    _scan_params_indicator = nullptr;
    delete _process_indicator;
    _process_indicator = nullptr;
    APgController::unloadResources();
}

void APgScanController::cancelPendingChanges()
{
    _points_change.cancel();
    _bandwidth_change.cancel();
    // A CW switch still waiting for its reply is dropped by the service with its load.
    if (_w.cw_mode_enabled)
        _w.cw_mode_enabled->setEnabled(true);
}

void APgScanController::slotRetranslate()
{
    APgController::slotRetranslate();
    Ui::Components::assertModeMember(_dp, _mode, "dp");
    if (_dp && _w.band)
        ZScanRangeFields::retextBandwidthCombo(_w.band, _dp->getBandwidths());
}

void APgScanController::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    switch (option) {
    case ZData::EDeviceOptions::BANDWIDTH:
        Ui::Components::assertModeMember(_dp, _mode, "dp");
        if (_w.band)
            ZScanRangeFields::fillBandwidthCombo(_w.band, _dp ? _dp->getBandwidths() : QVector<float>(),
                                                 _calib ? int(_calib->getBandwidthIdx()) : 0);
        break;
    case ZData::EDeviceOptions::SCAN_RANGE:
        // Limits change only when both ends are known, otherwise the previous limits stay (0..0 at
        // first). If HZ_PER_MHZ is 1e6, a min of 300000 becomes 0.3.
        if (_dp && _cw_mode_validator && _dp->getScanRangeMin() && _dp->getScanRangeMax())
            _cw_mode_validator->setLimits(double(*_dp->getScanRangeMin()) / ZScanRangeFields::HZ_PER_MHZ,
                                          double(*_dp->getScanRangeMax()) / ZScanRangeFields::HZ_PER_MHZ);
        break;
    default:
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> ignored option: ") +
                                    EnumPrinter::toString<ZData::EDeviceOptions>(option));
        break;
    }
}

void APgScanController::slotRangeUpdated()
{
    // Connected to the current slicer's signalUpdated. The new limits reach the range fields
    // before refreshControls rewrites their values.
    ZData::DS::ARangeSliced* scan_range = _ds ? _ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    _range_fields.updateLimits(scan_range);
    refreshControls();
}

void APgScanController::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    switch (option) {
    case ScanOptions::START:
    case ScanOptions::STOP:
    case ScanOptions::CENTER:
    case ScanOptions::SPAN:
        // Range edits apply at once to the slicer, and the refresh shows the values the slicer
        // kept.
        _range_fields.apply(scan->getRangeSliced(), source_text, option);
        refreshControls();
        break;
    case ScanOptions::POINTS: {
        const quint32 points = source_text.toUInt();
        // Handed to _points_change together with the scan and the combo, and cancelled by
        // cancelPendingChanges on unload. The lambda reads _ds when it runs, not here.
        _points_change.start(scan, this, _w.points, [this, points] {
            // The slicer of the service as it is now loaded.
            if (ZData::DS::ARangeSliced* range = _ds->getRangeSliced())
                range->setPoints(points, true);
        });
        refreshControls();
        break;
    }
    default:
        break;
    }
}

void APgScanController::slotCombBandwidthChanged(int new_index)
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    // A cleared combo reports index -1, which is no bandwidth.
    if (!scan || new_index < 0)
        return;
    // Like points, the bandwidth index is applied through a pending change, which the unload
    // cancels.
    _bandwidth_change.start(scan, this, _w.band, [this, new_index] {
        if (_calib)
            _calib->setBandwidthIdx(quint8(new_index));
    });
}

void APgScanController::slotChangedBandwidthIndex(int new_index)
{
    // Echo from _calib: the combo follows without emitting currentIndexChanged, which would start
    // another change.
    if (!_w.band)
        return;
    const QSignalBlocker blocker(_w.band);
    _w.band->setCurrentIndex(new_index);
}

void APgScanController::refreshControls()
{
    ZData::DS::ARangeSliced* scan_range = _ds ? _ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range || !hasWidgets())
        return;
    _range_fields.refresh(scan_range);
    {
        const QSignalBlocker blocker(_w.points);
        _w.points->setCurrentText(QString::number(scan_range->getPoints()));
    }
    // Without _calib the band combo keeps what it shows.
    if (_calib) {
        const QSignalBlocker blocker(_w.band);
        _w.band->setCurrentIndex(_calib->getBandwidthIdx());
    }
    refreshElDelay();
    refreshCWMode();
    refreshTimeAvg();
    refreshRefResist();
}

void APgScanController::refreshElDelay()
{
    if (!_ds || !hasWidgets())
        return;
    // setText emits no returnPressed, the only signal this edit is connected to, so no blocker is
    // needed here.
    _w.el_delay_value->setText(QString::number(_ds->getElDelayValue()));
    setCheckedQuietly(_w.el_delay_enabled, _ds->isElDelayEnabled());
    _w.el_delay_value->setEnabled(_ds->isElDelayEnabled());
}

void APgScanController::refreshCWMode()
{
    if (!_ds || !hasWidgets())
        return;
    _w.cw_mode_value->setValue(_ds->getCWModeValue().mhz(), ZScanRangeFields::DECIMALS);
    setCheckedQuietly(_w.cw_mode_enabled, _ds->isCWModeEnabled());
    _w.cw_mode_value->setEnabled(_ds->isCWModeEnabled());
}

void APgScanController::refreshTimeAvg()
{
    if (!_ds || !hasWidgets())
        return;
    {
        // setValue emits valueChanged, which is connected to the window-size slot, so it is
        // blocked to keep the value from being written back.
        const QSignalBlocker blocker(_w.time_avg_value);
        _w.time_avg_value->setValue(_ds->getTimeAvgWindowSize());
    }
    setCheckedQuietly(_w.time_avg_enabled, _ds->isTimeAvgEnabled());
    _w.time_avg_value->setEnabled(_ds->isTimeAvgEnabled());
}

void APgScanController::refreshRefResist()
{
    if (!_ds || !hasWidgets())
        return;
    {
        const QSignalBlocker blocker(_w.ref_resist_value);
        _w.ref_resist_value->setText(QString::number(_ds->getRefResistValue()));
    }
    setCheckedQuietly(_w.ref_resist_enabled, _ds->isRefResistEnabled());
    _w.ref_resist_value->setEnabled(_ds->isRefResistEnabled());
}

void APgScanController::postProcessChanged(quint16 changing_pp)
{
    // Only the two post-processing features with their own refresh react; any other value is
    // ignored.
    if (changing_pp == ZData::DS::ScanPP::EL_DELAY)
        refreshElDelay();
    else if (changing_pp == ZData::DS::ScanPP::REF_RESIST)
        refreshRefResist();
}

void APgScanController::slotUiChangedElDelayValue()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    // Unreadable text keeps the stored value: read as 0 it would change the correction.
    bool ok = false;
    const int value = _w.el_delay_value->text().toInt(&ok);
    if (ok)
        scan->setElDelayValue(value);
}

void APgScanController::slotUiChangedApplyElDelay()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    scan->setElDelayEnabled(_w.el_delay_enabled->isChecked());
    refreshElDelay();
}

void APgScanController::slotUiChangedCWModeValue()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    // The validator's parse gives MHz or nothing. Without a validator (before loadResources or
    // after unload) nothing changes.
    const std::optional<double> mhz =
        _cw_mode_validator ? _cw_mode_validator->parse(_w.cw_mode_value->text()) : std::nullopt;
    if (!mhz)
        return;
    // MHz back to Hz for the service: 2.4 is stored as 2.4 × HZ_PER_MHZ.
    scan->setCWModeValue(ZCore::TFrequency(*mhz * ZScanRangeFields::HZ_PER_MHZ));
}

void APgScanController::slotUiChangedUseCWMode()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    useCWMode(_w.cw_mode_enabled->isChecked());
}

void APgScanController::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (!_ds || !hasWidgets())
        return;
    refreshCWMode();
    const bool free = !cw_mode_enabled;
    // Off needs no reply: a link lost while switching on must not leave the box locked.
    if (free)
        _w.cw_mode_enabled->setEnabled(!isMeasuringStandard());
    // Grid locks also weigh the standard measurement, so entering or leaving CW recomputes them
    // rather than copying cw_mode_enabled.
    applyGridLocks(cw_mode_enabled);
    _w.el_delay_enabled->setEnabled(free);
    // The delay value stays off while CW is on; with CW off it is on only if the delay correction
    // itself is on.
    _w.el_delay_value->setEnabled(free && _ds->isElDelayEnabled());
    applyCWModeLocks(cw_mode_enabled);
}

bool APgScanController::isMeasuringStandard() const
{
    // False when there is no _calib.
    return _calib && _calib->isMeasuringStandard();
}

void APgScanController::applyGridLocks(bool cw_mode_enabled)
{
    if (!hasWidgets())
        return;
    // A standard measured on a grid that changes under it would be stored at other frequencies.
    const bool free = !cw_mode_enabled && !isMeasuringStandard();
    _range_fields.setEnabled(free);
    _w.points->setEnabled(free);
    _w.band->setEnabled(free);
}

void APgScanController::slotMeasuringStandard(bool measuring)
{
    if (!_ds || !hasWidgets())
        return;
    // Both CW and a measurement in progress lock the grid, so both are passed in here.
    applyGridLocks(_ds->isCWModeEnabled());
    // CW would sweep one frequency into the standard.
    if (measuring)
        _w.cw_mode_enabled->setEnabled(false);
    else if (!_ds->isCWModeEnabled())
        _w.cw_mode_enabled->setEnabled(true);
}

void APgScanController::slotUiChangedTimeAvgWindowSize()
{
    if (ZData::Abstract::ASweepDataScan* scan = checkedScan())
        scan->setTimeAvgWindowSize(quint16(_w.time_avg_value->value()));
}

void APgScanController::slotUiChangedApplyTimeAvg()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    scan->setTimeAvgEnabled(_w.time_avg_enabled->isChecked());
    refreshTimeAvg();
}

void APgScanController::slotUiChangedRefResistValue()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    bool ok = false;
    // Clamped to 65535 so that a larger number cannot wrap in the quint16 cast, e.g. 70000 becomes
    // 65535. With a validator set, returnPressed fires only on acceptable input.
    const uint value = _w.ref_resist_value->text().toUInt(&ok);
    if (ok)
        scan->setRefResistValue(quint16(std::min<uint>(value, 0xFFFF)));
}

void APgScanController::slotUiChangedApplyRefResist()
{
    ZData::Abstract::ASweepDataScan* scan = checkedScan();
    if (!scan)
        return;
    // The refresh shows the state the service kept and enables the value edit to match.
    scan->setRefResistEnabled(_w.ref_resist_enabled->isChecked());
    refreshRefResist();
}

} // namespace Controller::Abstract
