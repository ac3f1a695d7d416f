#include "ui/controllers/HX/PCHXScan.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/HX/HXProcessIndicator.h"
#include "ui/components/HX/HXScanParamsIndicator.h"
#include "ui/components/StatusBarSlots.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/components/ZFreqLineEdit.h"
#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include <QIntValidator>
#include <QSignalBlocker>
#include <algorithm>

namespace Controller::HX {

namespace {

using Options = EParseScanRangeOptions;
using ZData::HX::SHXDataScan;
using ZData::HX::DS::HXRangeSliced;

constexpr float RANGE_STEP = 5.0f;
constexpr int EL_DELAY_LIMIT = 9999;
constexpr int REF_RESIST_MIN = 25;
constexpr int REF_RESIST_MAX = 100;

template <typename W> void setChecked(W* box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

void removeValidator(QLineEdit* edit, QValidator*& validator)
{
    edit->setValidator(nullptr);
    delete validator;
    validator = nullptr;
}

} // namespace

PCHXScan::PCHXScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXScan");
}

PCHXScan::~PCHXScan()
{
    cancelPendingChanges();
}

void PCHXScan::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

void PCHXScan::initDependencies()
{
    logStep("Controller::HX::PCHXScan::initDependencies");
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_calib = preset ? qobject_cast<ZData::HX::SHXCalibration*>(preset->cb()) : nullptr;
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = preset ? qobject_cast<SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = preset ? qobject_cast<ZData::HX::SHXDeviceParams*>(preset->dp()) : nullptr;
    Z_ASSERT((_hx_dp) != nullptr);
}

void PCHXScan::initPage()
{
    logStep("Controller::HX::PCHXScan::initPage");
    APgController::initPage();
    if (!_ui)
        return;
    _range_fields.initFields(_ui->le_hx_scan_start, _ui->le_hx_scan_stop, _ui->le_hx_scan_center,
                             _ui->le_hx_scan_span, RANGE_STEP);
    _ui->le_hx_scan_el_delay_value->initConnections();
    _ui->le_hx_scan_cw_mode_value->initConnections();
    _ui->le_hx_scan_cw_mode_value->setStep(RANGE_STEP);
    _ui->le_hx_scan_ref_resist_value->initConnections();
    Controller::Abstract::ZScanRangeFields::fillPointsCombo(_ui->comb_hx_scan_points);
}

bool PCHXScan::loadConnections()
{
    logStep("Controller::HX::PCHXScan::loadConnections");
    _connections << connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
                            &PCHXScan::slotGotDeviceParams);
    if (HXRangeSliced* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr)
        _connections << connect(range, &HXRangeSliced::signalUpdated, this, &PCHXScan::slotRangeUpdated);
    if (_hx_calib)
        _connections << connect(_hx_calib, &ZData::HX::SHXCalibration::signalChangedBandwidthIdx, this,
                                &PCHXScan::slotChangedBandwidthIndex);
    if (_hx_ds) {
        _connections << connect(_hx_ds, &SHXDataScan::signalChangedPostProcess, this,
                                &PCHXScan::slotScanChangedPostProcess);
        _connections << connect(_hx_ds, &SHXDataScan::signalChangedUseCWMode, this,
                                &PCHXScan::slotChangedUseCWMode);
        _connections << connect(_hx_ds, &SHXDataScan::signalCWModeEnabledSent, this,
                                &PCHXScan::slotCWModeEnabledSent);
    }
    return APgController::loadConnections();
}

bool PCHXScan::unloadConnections()
{
    logStep("Controller::HX::PCHXScan::unloadConnections");
    // A change still waiting for the end of a sweep belongs to this load.
    cancelPendingChanges();
    return APgController::unloadConnections();
}

bool PCHXScan::loadUIConnections()
{
    logStep("Controller::HX::PCHXScan::loadUIConnections");
    if (!_ui)
        return false;
    Ui::MainWindow* ui = _ui;
    for (Options option : {Options::START, Options::STOP, Options::CENTER, Options::SPAN}) {
        Ui::Components::ZFreqLineEdit* edit = _range_fields.field(option);
        _ui_connections << connect(edit, &QLineEdit::returnPressed, this,
                                   [this, edit, option] { slotParseScanRangeOptions(edit->text(), option); });
    }
    _ui_connections << connect(
        ui->comb_hx_scan_points, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { slotParseScanRangeOptions(text, Options::POINTS); });
    _ui_connections << connect(ui->comb_hx_scan_band, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCHXScan::slotCombBandwidthChanged);
    _ui_connections << connect(ui->le_hx_scan_el_delay_value, &QLineEdit::returnPressed, this,
                               &PCHXScan::slotUiChangedElDelayValue);
    _ui_connections << connect(ui->cb_hx_scan_el_delay_enabled, &QCheckBox::stateChanged, this,
                               &PCHXScan::slotUiChangedApplyElDelay);
    _ui_connections << connect(ui->le_hx_scan_cw_mode_value, &QLineEdit::returnPressed, this,
                               &PCHXScan::slotUiChangedCWModeValue);
    _ui_connections << connect(ui->cb_hx_scan_cw_mode_enabled, &QCheckBox::stateChanged, this,
                               &PCHXScan::slotUiChangedUseCWMode);
    _ui_connections << connect(ui->sb_hx_scan_time_avg_value, qOverload<int>(&QSpinBox::valueChanged), this,
                               &PCHXScan::slotUiChangedTimeAvgWindowSize);
    _ui_connections << connect(ui->cb_hx_scan_time_avg_enabled, &QCheckBox::stateChanged, this,
                               &PCHXScan::slotUiChangedApplyTimeAvg);
    _ui_connections << connect(ui->le_hx_scan_ref_resist_value, &QLineEdit::returnPressed, this,
                               &PCHXScan::slotUiChangedRefResistValue);
    _ui_connections << connect(ui->cb_hx_scan_ref_resist_enabled, &QCheckBox::stateChanged, this,
                               &PCHXScan::slotUiChangedApplyRefResist);
    return APgController::loadUIConnections();
}

bool PCHXScan::unloadUIConnections()
{
    logStep("Controller::HX::PCHXScan::unloadUIConnections");
    return APgController::unloadUIConnections();
}

void PCHXScan::loadResources()
{
    logStep("Controller::HX::PCHXScan::loadResources");
    APgController::loadResources();
    if (!_ui)
        return;
    _range_fields.createValidators();
    _el_delay_validator = new QIntValidator(-EL_DELAY_LIMIT, EL_DELAY_LIMIT, _ui->le_hx_scan_el_delay_value);
    _ui->le_hx_scan_el_delay_value->setValidator(_el_delay_validator);
    _cw_mode_validator = new Ui::Components::ZDoubleValidator(
        0, 0, Controller::Abstract::ZScanRangeFields::DECIMALS, _ui->le_hx_scan_cw_mode_value);
    _ui->le_hx_scan_cw_mode_value->setValidator(_cw_mode_validator);
    _ref_resist_validator =
        new QIntValidator(REF_RESIST_MIN, REF_RESIST_MAX, _ui->le_hx_scan_ref_resist_value);
    _ui->le_hx_scan_ref_resist_value->setValidator(_ref_resist_validator);
    // The instrument's limits when the options arrived before this load.
    slotGotDeviceParams(ZData::EDeviceOptions::SCAN_RANGE);

    _scan_params_indicator =
        new Ui::Components::HX::HXScanParamsIndicator(_hx_calib, _hx_ds, _hx_dp, _parent);
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _scan_params_indicator,
                                           Ui::Components::StatusBarSlots::RANK_SCAN_PARAMS);
    _process_indicator = new Ui::Components::HX::HXProcessIndicator(_hx_calib, _hx_ds, _parent);
    Ui::Components::StatusBarSlots::insert(_ui->sb_main, _process_indicator,
                                           Ui::Components::StatusBarSlots::RANK_PROCESS, true);
    slotRangeUpdated();
}

void PCHXScan::unloadResources()
{
    logStep("Controller::HX::PCHXScan::unloadResources");
    if (_ui) {
        _range_fields.destroyValidators();
        QValidator* validator = _el_delay_validator;
        removeValidator(_ui->le_hx_scan_el_delay_value, validator);
        _el_delay_validator = nullptr;
        validator = _cw_mode_validator;
        removeValidator(_ui->le_hx_scan_cw_mode_value, validator);
        _cw_mode_validator = nullptr;
        validator = _ref_resist_validator;
        removeValidator(_ui->le_hx_scan_ref_resist_value, validator);
        _ref_resist_validator = nullptr;
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _scan_params_indicator);
        Ui::Components::StatusBarSlots::remove(_ui->sb_main, _process_indicator);
    }
    delete _scan_params_indicator;
    _scan_params_indicator = nullptr;
    delete _process_indicator;
    _process_indicator = nullptr;
    APgController::unloadResources();
}

void PCHXScan::cancelPendingChanges()
{
    if (_points_change.isPending()) {
        _points_change.cancel();
        if (_ui)
            _ui->comb_hx_scan_points->setEnabled(true);
    }
    if (_bandwidth_change.isPending()) {
        _bandwidth_change.cancel();
        if (_ui)
            _ui->comb_hx_scan_band->setEnabled(true);
    }
    // A CW switch still waiting for its reply is dropped by the service with its load.
    if (_ui)
        _ui->cb_hx_scan_cw_mode_enabled->setEnabled(true);
}

void PCHXScan::slotRetranslate()
{
    APgController::slotRetranslate();
    Z_ASSERT((_hx_dp) != nullptr);
    if (_hx_dp && _ui)
        Controller::Abstract::ZScanRangeFields::retextBandwidthCombo(_ui->comb_hx_scan_band,
                                                                     _hx_dp->getBandwidths());
}

void PCHXScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    switch (option) {
    case ZData::EDeviceOptions::BANDWIDTH:
        Z_ASSERT((_hx_dp) != nullptr);
        if (_ui) {
            const QVector<float> bandwidths = _hx_dp ? _hx_dp->getBandwidths() : QVector<float>();
            Controller::Abstract::ZScanRangeFields::fillBandwidthCombo(
                _ui->comb_hx_scan_band, bandwidths, _hx_calib ? int(_hx_calib->getBandwidthIdx()) : 0);
        }
        break;
    case ZData::EDeviceOptions::SCAN_RANGE:
        if (_hx_dp && _cw_mode_validator && _hx_dp->getScanRangeMin() && _hx_dp->getScanRangeMax())
            _cw_mode_validator->setLimits(double(*_hx_dp->getScanRangeMin()) / 1e6,
                                          double(*_hx_dp->getScanRangeMax()) / 1e6);
        break;
    default:
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> ignored option: ") +
                                    EnumPrinter::toString<ZData::EDeviceOptions>(option));
        break;
    }
}

void PCHXScan::slotRangeUpdated()
{
    HXRangeSliced* scan_range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    _range_fields.updateLimits(scan_range);
    refreshControls();
}

void PCHXScan::slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option)
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    switch (option) {
    case Options::START:
    case Options::STOP:
    case Options::CENTER:
    case Options::SPAN:
        _range_fields.apply(_hx_ds->getRangeSliced(), source_text, option);
        refreshControls();
        break;
    case Options::POINTS: {
        _ui->comb_hx_scan_points->setEnabled(false);
        const quint32 points = source_text.toUInt();
        _points_change.start(_hx_ds, this, [this, points] { applyPoints(points); });
        refreshControls();
        break;
    }
    default:
        break;
    }
}

void PCHXScan::applyPoints(quint32 points)
{
    // The slicer of the service as it is now loaded.
    if (HXRangeSliced* range = _hx_ds->getRangeSliced())
        range->setPoints(points, true);
    _hx_ds->setScanPause(false, true);
    _ui->comb_hx_scan_points->setEnabled(true);
}

void PCHXScan::slotCombBandwidthChanged(int new_index)
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui || new_index < 0)
        return;
    _ui->comb_hx_scan_band->setEnabled(false);
    _bandwidth_change.start(_hx_ds, this, [this, new_index] { applyBandwidth(new_index); });
}

void PCHXScan::applyBandwidth(int index)
{
    if (_hx_calib)
        _hx_calib->setBandwidthIdx(quint8(index));
    _hx_ds->setScanPause(false, true);
    _ui->comb_hx_scan_band->setEnabled(true);
}

void PCHXScan::slotChangedBandwidthIndex(int new_index)
{
    if (!_ui)
        return;
    const QSignalBlocker blocker(_ui->comb_hx_scan_band);
    _ui->comb_hx_scan_band->setCurrentIndex(new_index);
}

void PCHXScan::refreshControls()
{
    HXRangeSliced* scan_range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range || !_ui)
        return;
    _range_fields.refresh(scan_range);
    {
        const QSignalBlocker blocker(_ui->comb_hx_scan_points);
        _ui->comb_hx_scan_points->setCurrentText(QString::number(scan_range->getPoints()));
    }
    if (_hx_calib) {
        const QSignalBlocker blocker(_ui->comb_hx_scan_band);
        _ui->comb_hx_scan_band->setCurrentIndex(_hx_calib->getBandwidthIdx());
    }
    refreshElDelay();
    refreshCWMode();
    refreshTimeAvg();
    refreshRefResist();
}

void PCHXScan::refreshElDelay()
{
    if (!_hx_ds || !_ui)
        return;
    _ui->le_hx_scan_el_delay_value->setText(QString::number(_hx_ds->getElDelayValue()));
    setChecked(_ui->cb_hx_scan_el_delay_enabled, _hx_ds->isElDelayEnabled());
    _ui->le_hx_scan_el_delay_value->setEnabled(_hx_ds->isElDelayEnabled());
}

void PCHXScan::refreshCWMode()
{
    if (!_hx_ds || !_ui)
        return;
    _ui->le_hx_scan_cw_mode_value->setValue(_hx_ds->getCWModeValue().mhz(),
                                            Controller::Abstract::ZScanRangeFields::DECIMALS);
    setChecked(_ui->cb_hx_scan_cw_mode_enabled, _hx_ds->isCWModeEnabled());
    _ui->le_hx_scan_cw_mode_value->setEnabled(_hx_ds->isCWModeEnabled());
}

void PCHXScan::refreshTimeAvg()
{
    if (!_hx_ds || !_ui)
        return;
    {
        const QSignalBlocker blocker(_ui->sb_hx_scan_time_avg_value);
        _ui->sb_hx_scan_time_avg_value->setValue(_hx_ds->getTimeAvgWindowSize());
    }
    setChecked(_ui->cb_hx_scan_time_avg_enabled, _hx_ds->isTimeAvgEnabled());
    _ui->sb_hx_scan_time_avg_value->setEnabled(_hx_ds->isTimeAvgEnabled());
}

void PCHXScan::refreshRefResist()
{
    if (!_hx_ds || !_ui)
        return;
    {
        const QSignalBlocker blocker(_ui->le_hx_scan_ref_resist_value);
        _ui->le_hx_scan_ref_resist_value->setText(QString::number(_hx_ds->getRefResistValue()));
    }
    setChecked(_ui->cb_hx_scan_ref_resist_enabled, _hx_ds->isRefResistEnabled());
    _ui->le_hx_scan_ref_resist_value->setEnabled(_hx_ds->isRefResistEnabled());
}

void PCHXScan::slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp)
{
    if (changing_pp == ZData::HX::EHXScanPP::EL_DELAY)
        refreshElDelay();
    else if (changing_pp == ZData::HX::EHXScanPP::REF_RESIST)
        refreshRefResist();
}

void PCHXScan::slotUiChangedElDelayValue()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    bool ok = false;
    const int value = _ui->le_hx_scan_el_delay_value->text().toInt(&ok);
    if (ok)
        _hx_ds->setElDelayValue(value);
}

void PCHXScan::slotUiChangedApplyElDelay()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    _hx_ds->setElDelayEnabled(_ui->cb_hx_scan_el_delay_enabled->isChecked());
    refreshElDelay();
}

void PCHXScan::slotUiChangedCWModeValue()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    const std::optional<double> mhz =
        _cw_mode_validator ? _cw_mode_validator->parse(_ui->le_hx_scan_cw_mode_value->text()) : std::nullopt;
    if (!mhz)
        return;
    _hx_ds->setCWModeValue(ZCore::TFrequency(*mhz * Controller::Abstract::ZScanRangeFields::HZ_PER_MHZ));
}

void PCHXScan::slotUiChangedUseCWMode()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    _ui->cb_hx_scan_cw_mode_enabled->setEnabled(false);
    _hx_ds->setUseCWMode(_ui->cb_hx_scan_cw_mode_enabled->isChecked());
}

void PCHXScan::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (!_hx_ds || !_ui)
        return;
    refreshCWMode();
    const bool free = !cw_mode_enabled;
    // Off needs no reply: a link lost while switching on must not leave the box locked.
    if (free)
        _ui->cb_hx_scan_cw_mode_enabled->setEnabled(true);
    _range_fields.setEnabled(free);
    _ui->comb_hx_scan_points->setEnabled(free);
    _ui->comb_hx_scan_band->setEnabled(free);
    _ui->cb_hx_scan_el_delay_enabled->setEnabled(free);
    _ui->cb_hx_scan_time_avg_enabled->setEnabled(free);
    _ui->le_hx_scan_el_delay_value->setEnabled(free && _hx_ds->isElDelayEnabled());
    _ui->sb_hx_scan_time_avg_value->setEnabled(free && _hx_ds->isTimeAvgEnabled());
}

void PCHXScan::slotCWModeEnabledSent()
{
    if (_ui)
        _ui->cb_hx_scan_cw_mode_enabled->setEnabled(true);
}

void PCHXScan::slotUiChangedTimeAvgWindowSize()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (_hx_ds && _ui)
        _hx_ds->setTimeAvgWindowSize(quint16(_ui->sb_hx_scan_time_avg_value->value()));
}

void PCHXScan::slotUiChangedApplyTimeAvg()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    _hx_ds->setTimeAvgEnabled(_ui->cb_hx_scan_time_avg_enabled->isChecked());
    refreshTimeAvg();
}

void PCHXScan::slotUiChangedRefResistValue()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    bool ok = false;
    const uint value = _ui->le_hx_scan_ref_resist_value->text().toUInt(&ok);
    if (!ok)
        return;
    _hx_ds->setRefResistValue(quint16(std::min<uint>(value, 0xFFFF)));
}

void PCHXScan::slotUiChangedApplyRefResist()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (!_hx_ds || !_ui)
        return;
    _hx_ds->setRefResistEnabled(_ui->cb_hx_scan_ref_resist_enabled->isChecked());
    refreshRefResist();
}

} // namespace Controller::HX
