/*
 * Drives the tracking generator page from the KMO data scan service's generator and the
 * calibration service. A user edit on the mode, output or target frequency widget reaches the
 * generator through a slotUi* slot, and the generator's own signals come back through a
 * slotChanged* slot, which writes the widget under a QSignalBlocker so the echo is not sent back
 * again. Services are taken in initDependencies, widgets in initPage, and connections and the
 * validator on each load. generator() is null until the data scan service and all six widgets
 * exist, so each generator slot does nothing before then. Through calibration steps wait in
 * _through_step for the end of the scan's iteration with both buttons locked;
 * showCalibrationState, slotFinishedCalibration and slotLinkClosed give the buttons back.
 */
#include "ui/controllers/KMO/PCKMOGenerator.h"

#include "core/common/EDeviceClasses.h"
#include "core/common/EnumPrinter.h"
#include "core/common/TFrequency.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/MDevice.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/components/ZFreqLineEdit.h"
#include "ui/controllers/abstract/ZModeServices.h"
#include "ui/controllers/abstract/ZPageWidgets.h"
#include "ui/controllers/abstract/ZScanRangeFields.h"
#include "ui/forms/MainWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace Controller::KMO {

namespace {

using Controller::Abstract::ZScanRangeFields;
using ZData::KMO::DS::KMOScanGenerator;

// Passed to the target frequency field's setStep in initPage.
constexpr float TARGET_FREQ_STEP = 5.0f;
// Indexes into the options stack: the frequency page for each mode but S21, the calibration page
// for S21.
constexpr int OPTIONS_FREQ_PAGE = 0;
constexpr int OPTIONS_CALIB_PAGE = 1;

// Item text of one RF output level: the signed number, a space, then the translated dBm unit, so a
// retranslation has to rebuild the text.
QString outputText(qint8 level)
{
    return ZCore::UtilityModules::ZMath::toSignedString(int(level), true, true) + QLatin1Char(' ') +
           ZCore::LM::TranslateRegistry::instance().units_decibel_milli_watt;
}

} // namespace

PCKMOGenerator::PCKMOGenerator(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    // Prefix of every log line this page writes through logStep and logLine.
    _tag = QStringLiteral("PCKMOGenerator");
}

PCKMOGenerator::~PCKMOGenerator() = default;

// Logs the entry into a method, qualified by the class name.
void PCKMOGenerator::logStep(const char* method) const
{
    ZCore::Utility::logStep(
        tag(),
        (QStringLiteral("Controller::KMO::PCKMOGenerator::") + QLatin1String(method)).toUtf8().constData());
}

// True only when all six widgets were found; generator(), startThroughStep and
// showCalibrationState return early otherwise.
bool PCKMOGenerator::hasWidgets() const
{
    return _mode && _rfo && _target_freq && _options && _do_through && _remove_through;
}

void PCKMOGenerator::initDependencies()
{
    logStep("initDependencies");
    // Fills the calibration, data scan and device parameter pointers for the KMO class; each later
    // use checks its pointer for null.
    Controller::Abstract::takeModeServices(ZData::EDeviceClasses::KMO, QStringLiteral("kmo"), _kmo_calib,
                                           _kmo_ds, _kmo_dp);
}

void PCKMOGenerator::initPage()
{
    logStep("initPage");
    // The page's widgets exist from here: the window builds a class page when its controllers are prepared.
    const Controller::Abstract::ZPageWidgets find(_parent, QStringLiteral("kmo"));
    _mode = find.get<QComboBox>("comb_%1_gen_mode");
    _rfo = find.get<QComboBox>("comb_%1_gen_rfo");
    _target_freq = find.get<Ui::Components::ZFreqLineEdit>("le_%1_gen_target_freq");
    _options = find.get<QStackedWidget>("sw_%1_gen_options");
    _do_through = find.get<QPushButton>("b_%1_gen_do_through");
    _remove_through = find.get<QPushButton>("b_%1_gen_remove_through");
    APgController::initPage();
    // Any plain push button of the window wears the neutral colour; the page's own one before it is coloured.
    if (_do_through)
        _neutral_button_color = _do_through->palette().color(QPalette::Button);
    // The field's own connections and step are set once per page, not per load.
    if (_target_freq) {
        _target_freq->initConnections();
        _target_freq->setStep(TARGET_FREQ_STEP);
    }
}

KMOScanGenerator* PCKMOGenerator::generator() const
{
    // Asserts in debug builds, yet still returns null in release builds when the service or a
    // widget is missing.
    Z_ASSERT((_kmo_ds) != nullptr);
    if (!_kmo_ds || !hasWidgets())
        return nullptr;
    // Fetched on each call rather than kept, because the service swaps its generator between
    // loads.
    KMOScanGenerator* scan_generator = _kmo_ds->getScanGenerator();
    Z_ASSERT((scan_generator) != nullptr);
    return scan_generator;
}

void PCKMOGenerator::loadResources()
{
    logStep("loadResources");
    APgController::loadResources();
    if (!_target_freq)
        return;
    // The limits start at 0 to 0 and are set from the generator's limits, in MHz, by
    // slotChangedFreqMinMax; decimals match the range fields of the scan page.
    _freq_validator =
        new Ui::Components::ZDoubleValidator(0.0, 0.0, ZScanRangeFields::DECIMALS, _target_freq);
    _target_freq->setValidator(_freq_validator);
    // Without a generator yet, the limits stay at 0 to 0 until signalFreqMinMaxChanged arrives.
    slotChangedFreqMinMax();
}

void PCKMOGenerator::unloadResources()
{
    logStep("unloadResources");
    // Detached before deletion, so the field holds no validator between an unload and the next
    // load.
    if (_target_freq)
        _target_freq->setValidator(nullptr);
    // Deleted on each unload, so every load makes a fresh validator; deleting null when the field
    // was missing does nothing.
    delete _freq_validator;
    _freq_validator = nullptr;
    APgController::unloadResources();
}

bool PCKMOGenerator::loadConnections()
{
    logStep("loadConnections");
    auto& device = ZData::MDevice::instance();
    // Device parameters, the end of their parsing, the end of start-up and link closing all come
    // from the device manager.
    _connections << connect(&device, &ZData::MDevice::signalGotDeviceParam, this,
                            &PCKMOGenerator::slotGotDeviceParams);
    _connections << connect(&device, &ZData::MDevice::signalFinishedParsingDeviceParams, this,
                            &PCKMOGenerator::slotFinishedParsingDeviceParams);
    _connections << connect(&device, &ZData::MDevice::signalStartupFinished, this,
                            &PCKMOGenerator::slotPostDeviceStartup);
    _connections << connect(&device, &ZData::MDevice::signalLinkClosed, this,
                            &PCKMOGenerator::slotLinkClosed);
    // The generator of this load: the data scan service makes a new one with its next load. Dropped with
    // the other connections, so a load after a load never delivers twice.
    if (KMOScanGenerator* scan_generator = generator()) {
        _connections << connect(scan_generator, &KMOScanGenerator::signalModeChanged, this,
                                &PCKMOGenerator::slotChangedMode);
        _connections << connect(scan_generator, &KMOScanGenerator::signalRFOIndexChanged, this,
                                &PCKMOGenerator::slotChangedRFOIndex);
        _connections << connect(scan_generator, &KMOScanGenerator::signalTargetFreqChanged, this,
                                &PCKMOGenerator::slotChangedTargetFreq);
        _connections << connect(scan_generator, &KMOScanGenerator::signalAllowedRFOIndexesChanged, this,
                                &PCKMOGenerator::slotAllowedRFOIndexesChanged);
        _connections << connect(scan_generator, &KMOScanGenerator::signalFreqMinMaxChanged, this,
                                &PCKMOGenerator::slotChangedFreqMinMax);
    }
    // Calibration end and drop both refresh the Through buttons.
    Z_ASSERT((_kmo_calib) != nullptr);
    if (_kmo_calib) {
        _connections << connect(_kmo_calib, &ZData::KMO::SKMOCalibration::signalFinishedCalibration, this,
                                &PCKMOGenerator::slotFinishedCalibration);
        _connections << connect(_kmo_calib, &ZData::KMO::SKMOCalibration::signalDroppedCalibration, this,
                                &PCKMOGenerator::showCalibrationState);
    }
    // The base class's connections are made last and its result is returned.
    return APgController::loadConnections();
}

bool PCKMOGenerator::unloadConnections()
{
    logStep("unloadConnections");
    // A through step still waiting belongs to this load.
    if (_through_step.isPending()) {
        // Cancelling alone would leave both buttons disabled; showCalibrationState restores them
        // from the calibration state.
        _through_step.cancel();
        showCalibrationState();
    }
    return APgController::unloadConnections();
}

bool PCKMOGenerator::loadUIConnections()
{
    logStep("loadUIConnections");
    // Any missing widget leaves the page without UI connections and reports failure.
    if (!hasWidgets())
        return false;
    _ui_connections << connect(_mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCKMOGenerator::slotUiModeChanged);
    _ui_connections << connect(_do_through, &QPushButton::released, this,
                               &PCKMOGenerator::slotDoThroughCalib);
    _ui_connections << connect(_remove_through, &QPushButton::released, this,
                               &PCKMOGenerator::slotRemoveThroughCalib);
    _ui_connections << connect(_target_freq, &QLineEdit::returnPressed, this,
                               &PCKMOGenerator::slotUiTargetFreqChanged);
    _ui_connections << connect(_rfo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &PCKMOGenerator::slotUiRFOIndexChanged);
    return APgController::loadUIConnections();
}

bool PCKMOGenerator::unloadUIConnections()
{
    logStep("unloadUIConnections");
    // Nothing of its own to undo beyond the base class.
    return APgController::unloadUIConnections();
}

// Rereads mode, allowed outputs, current output and target frequency into their widgets; each step
// returns early without a generator.
void PCKMOGenerator::refreshControls()
{
    slotChangedMode();
    slotAllowedRFOIndexesChanged();
    slotChangedRFOIndex();
    slotChangedTargetFreq();
}

void PCKMOGenerator::slotRetranslate()
{
    APgController::slotRetranslate();
    // Output items carry a translated unit, so their texts are rebuilt after the base class
    // retranslates the page.
    retextOutputCombo();
}

void PCKMOGenerator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the RF outputs concern this page; any other option is logged at debug level and
    // ignored.
    if (option == ZData::EDeviceOptions::RF_OUTPUT) {
        fillOutputCombo();
        return;
    }
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> ignored option: ") +
                                EnumPrinter::toString<ZData::EDeviceOptions>(option));
}

void PCKMOGenerator::fillOutputCombo()
{
    if (!_rfo)
        return;
    {
        // Blocking keeps clear and addItem from reaching slotUiRFOIndexChanged, which would send a
        // spurious index to the generator.
        const QSignalBlocker blocker(_rfo);
        _rfo->clear();
        Z_ASSERT((_kmo_dp) != nullptr);
        // The combo is already cleared, so missing parameters or an empty output list leave it
        // empty.
        if (!_kmo_dp)
            return;
        const QByteArray& outputs = _kmo_dp->getRFOutputs();
        if (outputs.isEmpty())
            return;
        // Each item's data is its position, the same index slotUiRFOIndexChanged sends; each byte
        // is read as a signed level.
        for (int i = 0; i < outputs.size(); ++i)
            _rfo->addItem(outputText(qint8(outputs.at(i))), i);
        // No current item until slotChangedRFOIndex, after the block, shows the generator's own
        // index.
        _rfo->setCurrentIndex(-1);
    }
    slotChangedRFOIndex();
}

void PCKMOGenerator::retextOutputCombo()
{
    Z_ASSERT((_kmo_dp) != nullptr);
    if (!_kmo_dp || !_rfo)
        return;
    const QByteArray& outputs = _kmo_dp->getRFOutputs();
    // Bounded by both counts, so if the combo and the parameters differ in length only their
    // common items are retexted.
    for (int i = 0; i < outputs.size() && i < _rfo->count(); ++i)
        _rfo->setItemText(i, outputText(qint8(outputs.at(i))));
}

void PCKMOGenerator::slotFinishedParsingDeviceParams()
{
    Z_ASSERT((_kmo_dp) != nullptr);
    if (!_kmo_dp || !_mode)
        return;
    // The page is shown only when the instrument reports at least one RF output.
    const bool has_outputs = !_kmo_dp->getRFOutputs().isEmpty();
    setPageVisible(has_outputs);
    // Switches the generator off through the user's own path.
    if (!has_outputs)
        emit _mode->currentIndexChanged(0);
}

void PCKMOGenerator::slotPostDeviceStartup()
{
    refreshControls();
    // During a through recording the button stays yellow and both stay locked, so the state is not
    // redrawn.
    if (!isRecordingThrough())
        showCalibrationState();
}

void PCKMOGenerator::slotAllowedRFOIndexesChanged()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator)
        return;
    // Item i stays in the list but is enabled only when the generator allows index i.
    const QList<quint8>& allowed = scan_generator->getAllowedRFOIndexes();
    for (int i = 0; i < _rfo->count(); ++i)
        ZCore::UtilityModules::UI::setComboItemEnabled(_rfo, i, allowed.contains(quint8(i)));
}

void PCKMOGenerator::slotUiModeChanged(int new_index)
{
    KMOScanGenerator* scan_generator = generator();
    // Index -1 from a combo without a current item is ignored.
    if (!scan_generator || new_index < 0)
        return;
    // Given back by slotChangedMode once the generator took the mode.
    _mode->setEnabled(false);
    // The combo's position is the mode number, so the combo's order must follow the generator's
    // modes.
    scan_generator->setMode(quint8(new_index));
}

void PCKMOGenerator::slotChangedMode()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator)
        return;
    _mode->setEnabled(true);
    {
        const QSignalBlocker blocker(_mode);
        // Blocked, so showing the generator's mode does not call slotUiModeChanged, which would
        // lock the combo and set the mode again.
        _mode->setCurrentIndex(scan_generator->getMode());
    }
    // Frequency and output can be edited only while the generator is enabled.
    const bool enabled = scan_generator->isEnabled();
    _target_freq->setEnabled(enabled);
    _rfo->setEnabled(enabled);
    // The S21 mode shows the through calibration page; every other mode shows the frequency page.
    _options->setCurrentIndex(scan_generator->getMode() == KMOScanGenerator::MODE_S21 ? OPTIONS_CALIB_PAGE
                                                                                      : OPTIONS_FREQ_PAGE);
}

void PCKMOGenerator::slotUiRFOIndexChanged(int new_index)
{
    KMOScanGenerator* scan_generator = generator();
    // Index -1 from a cleared combo is never sent.
    if (!scan_generator || new_index < 0)
        return;
    scan_generator->setRFOIndex(quint8(new_index));
}

void PCKMOGenerator::slotChangedRFOIndex()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator)
        return;
    // Blocked for the rest of the method, so showing the index is not sent back to the generator.
    const QSignalBlocker blocker(_rfo);
    // An index past the items leaves the combo without a current item.
    const int index = scan_generator->getRFOIndex();
    // With a generator index of 3 and two items, the combo is left with no current item.
    _rfo->setCurrentIndex(index < _rfo->count() ? index : -1);
}

void PCKMOGenerator::startThroughStep(const char* log_text, std::function<void()> work)
{
    Z_ASSERT((_kmo_ds) != nullptr);
    // Without the service or the widgets a press does nothing and the buttons stay enabled.
    if (!_kmo_ds || !hasWidgets())
        return;
    // Both stay disabled until showCalibrationState, slotFinishedCalibration or slotLinkClosed
    // gives them back.
    _do_through->setEnabled(false);
    _remove_through->setEnabled(false);
    ZCore::Utility::logLine(tag(), QtWarningMsg, QLatin1String(log_text));
    // The work runs once the scan's iteration on the first range ends, then the step is no longer
    // pending.
    _through_step.start(_kmo_ds, this, std::move(work), ZData::KMO::EKMORangeNo::FIRST);
}

void PCKMOGenerator::slotDoThroughCalib()
{
    startThroughStep(">> pressed do through calib", [this] {
        // Yellow marks a recording in flight until the calibration reports its end.
        ZCore::UtilityModules::UI::setButtonColor(_do_through, QColor(Qt::yellow));
        Z_ASSERT((_kmo_calib) != nullptr);
        if (_kmo_calib)
            _kmo_calib->setupCalibration();
    });
}

void PCKMOGenerator::slotRemoveThroughCalib()
{
    startThroughStep(">> pressed remove through calib", [this] {
        Z_ASSERT((_kmo_calib) != nullptr);
        if (_kmo_calib)
            _kmo_calib->removeCalibration();
    });
}

void PCKMOGenerator::slotFinishedCalibration()
{
    // Only the Through button is re-enabled here; the remove button follows the calibrated state
    // in showCalibrationState.
    if (_do_through)
        _do_through->setEnabled(true);
    showCalibrationState();
}

void PCKMOGenerator::slotLinkClosed()
{
    // A step still waiting for the iteration went with the link and never announces its end: the page
    // gives the buttons back here. A recording already running goes on after a reconnection and ends
    // with signalFinishedCalibration.
    _through_step.cancel();
    // A recording still running keeps both buttons locked and yellow.
    if (isRecordingThrough())
        return;
    if (_do_through)
        _do_through->setEnabled(true);
    showCalibrationState();
}

bool PCKMOGenerator::isRecordingThrough() const
{
    // Yellow with both buttons locked until its end.
    return _kmo_calib && _kmo_calib->isRecording();
}

void PCKMOGenerator::showCalibrationState()
{
    Z_ASSERT((_kmo_calib) != nullptr);
    if (!_kmo_calib || !hasWidgets())
        return;
    // Green when calibrated, otherwise the neutral colour taken in initPage; removal is possible
    // only when calibrated.
    const bool calibrated = _kmo_calib->isCalibrated();
    ZCore::UtilityModules::UI::setButtonColor(_do_through,
                                              calibrated ? QColor(Qt::green) : _neutral_button_color);
    _remove_through->setEnabled(calibrated);
    // A start-up without a recording in flight leaves the Through button usable.
    if (!_through_step.isPending())
        _do_through->setEnabled(true);
}

void PCKMOGenerator::slotUiTargetFreqChanged()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator || !_freq_validator)
        return;
    // An unreadable text is no frequency; the field puts back the last value shown.
    const std::optional<double> mhz = _freq_validator->parse(_target_freq->text());
    // Nothing is sent for text the validator cannot read.
    if (!mhz)
        return;
    // The field edits MHz, so the value goes in with a multiplier of 1000000 and is read back
    // through mhz() in slotChangedTargetFreq.
    scan_generator->setTargetFreq(ZCore::TFrequency(*mhz, 1000000ULL));
}

void PCKMOGenerator::slotChangedTargetFreq()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator)
        return;
    // The generator's frequency is shown in MHz with the range fields' number of decimals.
    _target_freq->setValue(scan_generator->getTargetFreq().mhz(), ZScanRangeFields::DECIMALS);
}

void PCKMOGenerator::slotChangedFreqMinMax()
{
    KMOScanGenerator* scan_generator = generator();
    if (!scan_generator || !_freq_validator)
        return;
    // The validator follows the generator's limits, in MHz, so text outside them is not accepted.
    _freq_validator->setLimits(scan_generator->getFreqMin().mhz(), scan_generator->getFreqMax().mhz());
}

} // namespace Controller::KMO
