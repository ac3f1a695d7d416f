/*
 * Runs the sweep request loop of a vector-mode scan. `enqueueRequestScan` queues one device
 * command, and `requestDataScan` takes the next slice from the range slicer and stamps it into
 * `_requested` before the mode sends it. The reply passes `acceptScanReply` and the mode's
 * `parseReply`, then `finishSlice` requests the next slice, processes the data, reports progress
 * and checks whether the loop goes on. The flags `_is_expecting`, `_was_sent` and `_was_replied`,
 * together with the generation counter, decide whether a reply still belongs to the current
 * request. The file also keeps the CW frequency, the correction flags and the averaging settings,
 * and stores them in the Scan settings group.
 */
#include "core/services/abstract/ASweepDataScan.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/SettingsValue.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASVectorDeviceParams.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/ds/ScanPP.h"

#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ZData::Abstract {

namespace {

using DM::CommandQueue;
using DM::CommandQueueElem;

// Keys inside the Scan settings group, shared by `generateDefaultSettings`, `saveSettings` and
// `restoreSettings`.
const QString START_KEY = QStringLiteral("start_hz");
const QString STOP_KEY = QStringLiteral("end_hz");
const QString POINTS_KEY = QStringLiteral("points_amount");
const QString EL_DELAY_VALUE_KEY = QStringLiteral("el_delay_value");
const QString EL_DELAY_ENABLED_KEY = QStringLiteral("el_delay_enabled");
const QString CW_VALUE_KEY = QStringLiteral("cw_mode_value_hz");
const QString AVG_WINDOW_KEY = QStringLiteral("time_avg_window_size");
const QString AVG_WINDOW_NOTE =
    QStringLiteral("Amount of scan passes to calculate an average series (1-100)");
const QString AVG_ENABLED_KEY = QStringLiteral("time_avg_enabled");
const QString REF_RESIST_VALUE_KEY = QStringLiteral("ref_resist_value");
const QString REF_RESIST_ENABLED_KEY = QStringLiteral("ref_resist_enabled");

// Defaults written by `generateDefaultSettings`, used by `restoreSettings` when a key is missing
// and by `saveSettings` when there is no range. Frequencies are in hertz: a 1 GHz to 3 GHz sweep
// of 1000 points, and a CW value of 123 MHz.
constexpr quint64 DEFAULT_START_HZ = 1000000000ULL;
constexpr quint64 DEFAULT_STOP_HZ = 3000000000ULL;
constexpr quint32 DEFAULT_POINTS = 1000;
constexpr quint64 DEFAULT_CW_HZ = 123000000ULL;
constexpr quint16 DEFAULT_AVG_WINDOW = 1;

// All three settings methods enter the group through this one function, so they always use the
// same name.
QString scanGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

// The CW frequency inside the instrument's range, when the range is known.
ZCore::TFrequency clampedCW(const ZCore::TFrequency& frequency, const std::optional<quint64>& min_hz,
                            const std::optional<quint64>& max_hz)
{
    // With either bound unknown the value comes back unchanged. With limits 1,000,000 and
    // 3,000,000,000 Hz, a value of 123 Hz becomes 1,000,000 Hz and 5e9 Hz becomes 3e9 Hz.
    if (!min_hz || !max_hz)
        return frequency;
    const ZCore::TFrequency min{double(*min_hz)};
    const ZCore::TFrequency max{double(*max_hz)};
    if (frequency < min)
        return min;
    if (frequency > max)
        return max;
    return frequency;
}

} // namespace

ASweepDataScan::ASweepDataScan(const char* scope) : ASQueuedDataScan(scope) {}

// ---- the request loop ----

void ASweepDataScan::enqueueRequestScan()
{
    logStep(scoped("enqueueRequestScan").constData());
    // Checks run in order: the mode's veto, then pause, then the one-request-out rule; each
    // returns without queuing.
    if (!mayEnqueueScan())
        return;
    if (isPaused()) {
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> paused, skipping enqueue";
        return;
    }
    // A request that was sent but not yet answered blocks another, so only one scan request is out
    // at a time.
    if (isScanRequestOut()) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> enq: req replied: " << flag(_was_replied) << ", req sent: " << flag(_was_sent);
        return;
    }
    // `requestDataScan` runs through this callback with the command header that
    // `enqueueScanRequest` supplies.
    enqueueScanRequest(quint16(EDeviceCommands::DA_GET_SCAN_DATA),
                       [this](const ZData::TCommandHeader& header) { requestDataScan(header); });
}

void ASweepDataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    // The element being processed is remembered, so that `finishOwnElement` and `finishSlice` can
    // tell this service's reply from others.
    CommandQueueElem* element = CommandQueue::instance().currentProcess();
    DS::ARangeSliced* scan_range = getRangeSliced();
    // With no range, nothing is sent, but the element is still announced as finished.
    if (!scan_range) {
        Z_ASSERT((scan_range) != nullptr);
        if (element)
            emit element->signalFinishedWork(true);
        return;
    }
    _request_elem = element;
    // `nextSlice` advances the slicer. The start index and stamp are read after it, so they
    // describe the slice just taken.
    _requested.frequencies = scan_range->nextSlice();
    _requested.start_idx = scan_range->getSliceStartIndex();
    _requested.stamp = stampOf(scan_range);
    // Enters the sent state: expecting and sent are true, replied is false, so `isScanRequestOut`
    // holds until the reply arrives.
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    sendScanRequest(header);
}

void ASweepDataScan::connectSweepSignals()
{
    // Dropping the earlier connections first keeps a repeated call from connecting each signal
    // twice.
    unloadConnections();
    MDevice& device = MDevice::instance();
    _connections << connect(&device, &MDevice::signalGotDeviceParam, this,
                            &ASweepDataScan::slotGotDeviceParams);
    connectDeviceReplies();
    connectSettingsRequests(this);
}

void ASweepDataScan::slotProcessDataScan(ZData::TDeviceReply device_reply)
{
    // Replies that fail `acceptScanReply` never reach the mode's decoder.
    if (acceptScanReply())
        parseReply(device_reply);
}

void ASweepDataScan::finishOwnElement(const QPointer<ZData::DM::CommandQueueElem>& element)
{
    // Elements that are neither this service's request nor a resend of it are left alone.
    if (!CommandQueueElem::isOwnOrResend(element.data(), _request_elem.data()))
        return;
    // The tracked element is forgotten only when it is exactly this element; a resend leaves it
    // tracked.
    if (element == _request_elem)
        _request_elem.clear();
    finishHeadElement(element);
}

bool ASweepDataScan::acceptScanReply()
{
    logTrace(">> [TRACE] slotProcessDataScan called at ");
    // Every reply, even one dropped below, moves the flags to replied, which lets
    // `enqueueRequestScan` queue again.
    _was_sent = false;
    _was_replied = true;
    logFlags(">> slotProcessDataScan:", false);
    // Expecting false means `slotStop`, `slotResetScan` or `clearRequestFlags` cancelled the
    // request.
    if (!_is_expecting) {
        dropReply();
        return false;
    }
    const DS::ARangeSliced* scan_range = getRangeSliced();
    // The stamp taken in `requestDataScan` still matches the range, so the reply is decoded.
    if (isCurrent(_requested.stamp, scan_range))
        return true;
    // Asked before the range, its points or the pass changed: its points belong to a grid that is gone.
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> scan reply of an earlier range";
    // The argument tells `dropReply` whether the range generation is still the stamped one, that
    // is, whether only the points or the pass changed.
    dropReply(scan_range && _requested.stamp.range == scan_range->generation());
    return false;
}

void ASweepDataScan::finishSlice()
{
    // Taken before the next request hands out another slice.
    const DS::ARangeSliced* scan_range = getRangeSliced();
    // `pass_end`: the slicer has handed out its last slice. `ends_pass`: the replied slice reaches
    // the last point. For example, start index 900 with 100 frequencies and 1000 points gives 1000
    // >= 1000, so it is true.
    const bool pass_end = scan_range && scan_range->isReachedEnd();
    const bool ends_pass = scan_range && _requested.start_idx + quint32(_requested.frequencies.size()) >=
                                             scan_range->getPoints();
    // Compared now, before the next request replaces `_request_elem`.
    const bool own_element = CommandQueueElem::isOwnOrResend(replyElement(), _request_elem.data());
    // Read before requesting ahead, because finishing the element there can reset the pass and
    // bump the generation.
    const quint64 generation_asked = generation();
    // True when the next request was queued here. False leaves it to `checkTerminationConditions`,
    // after the loop's signals.
    const bool requested_ahead = requestNextBeforeAnnouncing(own_element, ends_pass);
    // Finishing the reply's element runs what waits behind it at once: a disconnect there closes the link
    // and resets the pass, so the slice is neither announced nor counted in a pass that will not run.
    if (generation() != generation_asked)
        return;
    processScanData(true);
    reportProgress();
    checkTerminationConditions(pass_end, requested_ahead, own_element);
    logTrace(">> [TRACE] slotProcessDataScan finished at ");
}

void ASweepDataScan::reportProgress()
{
    ++_processed_slices;
    const DS::ARangeSliced* scan_range = getRangeSliced();
    // With 10 slices, the third reply reports 30 and the tenth reports 100, then the count resets
    // for the next pass. With no range, slices is 0, the divisor stays 1 and each call reports 100
    // and resets.
    const quint16 slices = scan_range ? scan_range->getSlicesCount() : 0;
    const float percent = float(_processed_slices) / float(std::max<quint16>(slices, 1)) * 100.0f;
    emit signalReportScanProgress(ushort(percent));
    if (_processed_slices >= slices)
        _processed_slices = 0;
}

void ASweepDataScan::checkTerminationConditions(bool pass_end, bool requested_ahead, bool own_element)
{
    logTrace(">> [TRACE] checkTerminationConditions called at ");
    // When `continueScanLoop` stops the loop, no further request is queued.
    if (!continueScanLoop(pass_end))
        return;
    // The next request is queued exactly once: either ahead in `finishSlice` or here.
    if (!requested_ahead)
        requestNextAfterAnnouncing(own_element);
    logTrace(">> [TRACE] checkTerminationConditions finished at ");
}

void ASweepDataScan::clearRequestFlags()
{
    // All flags return to idle, including the base's queued flag, so nothing counts as out or
    // pending.
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    _request_queued = false;
    // What was asked before is not answered into what comes after.
    bumpGeneration();
}

void ASweepDataScan::resetAfterLinkClosed()
{
    // Steps waiting on the reply in flight are dropped, since that reply will not arrive over a
    // closed link.
    dropPendingSteps();
    setScanPause(true, true);
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> slotSerialPortClosed: resetting flags";
    // The queue was emptied with the link.
    clearRequestFlags();
    // `reset(true)` restarts the pass, so the next start begins a fresh sweep.
    if (DS::ARangeSliced* scan_range = getRangeSliced())
        scan_range->reset(true);
    // Set directly rather than through `changeCWMode`, so the signal is emitted even when CW mode
    // was already off.
    _use_cw_mode = false;
    emit signalChangedUseCWMode(false);
}

// ---- pause, stop and rewind ----

void ASweepDataScan::slotStart()
{
    logStep(scoped("slotStart").constData());
    logFlags(">> slotStart: flags", true);
    enqueueRequestScan();
}

void ASweepDataScan::slotStop()
{
    // Only cancels: the reply will be dropped. Sent and replied stay as they are, so no new
    // request goes out until that reply comes in.
    _is_expecting = false;
}

void ASweepDataScan::slotResetScan()
{
    logStep(scoped("slotResetScan").constData());
    // Unlike `slotStop`, this clears all three flags, so `isScanRequestOut` turns false at once
    // and a new request may be queued.
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    if (DS::ARangeSliced* scan_range = getRangeSliced())
        scan_range->reset(true);
}

void ASweepDataScan::slotRewind()
{
    logStep(scoped("slotRewind").constData(), QtWarningMsg);
    // Paused first, so the reset range is not requested again before the caller resumes.
    setScanPause(true, true);
    slotResetScan();
}

ASQueuedDataScan::StepId ASweepDataScan::rewindAfterIteration()
{
    return endIterationAfterSlice([this] { slotRewind(); });
}

// ---- device parameters ----

void ASweepDataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the scan range option is handled; every other option is logged and ignored.
    if (option == EDeviceOptions::SCAN_RANGE) {
        slotProcessScanRange();
        return;
    }
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> ignored option: " << EnumPrinter::toString(option);
}

void ASweepDataScan::slotProcessScanRange()
{
    const ASVectorDeviceParams* device_params = deviceParams();
    Z_ASSERT((device_params) != nullptr);
    DS::ARangeSliced* scan_range = getRangeSliced();
    // The assertion flags missing device params, and the check still returns without changes in
    // that case.
    if (!device_params || !scan_range)
        return;
    const std::optional<quint64>& min_hz = device_params->getScanRangeMin();
    const std::optional<quint64>& max_hz = device_params->getScanRangeMax();
    // Both limits must be known; otherwise the range and the CW value stay as they are.
    if (!min_hz || !max_hz)
        return;
    const ZCore::TFrequency min{double(*min_hz)};
    const ZCore::TFrequency max{double(*max_hz)};
    // The CW value is clamped to the new limits before the range takes them and is reapplied.
    _cw_mode_value_hz = clampedCW(_cw_mode_value_hz, min_hz, max_hz);
    scan_range->setRangeLimits(min, max);
    scan_range->reapplyRange(true);
    emit signalProcessedScanRange();
}

void ASweepDataScan::setCWModeValue(const ZCore::TFrequency& frequency)
{
    // Zero, negative, NaN and infinite values are refused, and the stored value is kept.
    if (!std::isfinite(frequency.hz()) || frequency.hz() <= 0.0) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> refused cw value: " << frequency.hz();
        return;
    }
    const ASVectorDeviceParams* device_params = deviceParams();
    // Without device params the value is stored unclamped; with params but an unknown range,
    // `clampedCW` returns it unchanged.
    _cw_mode_value_hz = device_params ? clampedCW(frequency, device_params->getScanRangeMin(),
                                                  device_params->getScanRangeMax())
                                      : frequency;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> changed cw value to: " << wholeHz(_cw_mode_value_hz);
    // Sent at once only while CW mode is on; otherwise it is kept for later.
    if (_use_cw_mode)
        enqueueRequestCW();
}

bool ASweepDataScan::changeCWMode(bool enabled)
{
    // No change means no log line, no signal and a false result.
    if (enabled == _use_cw_mode)
        return false;
    _use_cw_mode = enabled;
    qInfo().noquote().nospace() << tag() << " "
                                << ">> changed cw mode to: " << flag(enabled);
    emit signalChangedUseCWMode(enabled);
    return true;
}

// ---- corrections ----

void ASweepDataScan::setPostProcessBit(quint16 bit, bool enabled)
{
    // With flags 0b01 and bit 0b10, enabling gives 0b11 and disabling gives 0b01.
    if (enabled)
        _post_process = quint16(_post_process | bit);
    else
        _post_process = quint16(_post_process & ~bit);
    // The mode's hook runs even when the bit was already in the requested state.
    applyPostProcessBit(bit, enabled);
}

void ASweepDataScan::setElDelayEnabled(bool enabled)
{
    setPostProcessBit(DS::ScanPP::EL_DELAY, enabled);
    // Reprocessed at once so the announced data reflects the new correction.
    processScanData(true);
}

void ASweepDataScan::setRefResistEnabled(bool enabled)
{
    setPostProcessBit(DS::ScanPP::REF_RESIST, enabled);
    processScanData(true);
}

void ASweepDataScan::setTimeAvgEnabled(bool enabled)
{
    // Every accumulator gets the same setting, which lets the getters read the first one alone.
    for (const auto& accumulator : _accumulators)
        accumulator->setEnabled(enabled);
    // The false argument leaves the has-data state as it is.
    processScanData(false);
}

void ASweepDataScan::setTimeAvgWindowSize(quint16 size)
{
    for (const auto& accumulator : _accumulators)
        accumulator->setWindowSize(size);
    processScanData(false);
}

bool ASweepDataScan::isTimeAvgEnabled() const
{
    // With no accumulators, averaging reads as off.
    return !_accumulators.empty() && _accumulators.front()->isEnabled();
}

quint16 ASweepDataScan::getTimeAvgWindowSize() const
{
    return _accumulators.empty() ? DEFAULT_AVG_WINDOW : _accumulators.front()->getWindowSize();
}

void ASweepDataScan::setElDelayValue(qint32 value_ps)
{
    // For example, 12000 ps becomes 9999 and -20000 ps becomes -9999.
    _el_delay_value = std::clamp(value_ps, -EL_DELAY_LIMIT_PS, EL_DELAY_LIMIT_PS);
    processScanData(true);
    emit signalChangedElDelayValue();
}

void ASweepDataScan::setRefResistValue(quint16 value_ohm)
{
    // For example, 10 ohms becomes 25 and 200 ohms becomes 100.
    _ref_resist_value = std::clamp(value_ohm, REF_RESIST_MIN, REF_RESIST_MAX);
    processScanData(true);
    emit signalChangedRefResistValue();
}

bool ASweepDataScan::isElDelayEnabled() const
{
    return DS::ScanPP::has(_post_process, DS::ScanPP::EL_DELAY);
}

bool ASweepDataScan::isRefResistEnabled() const
{
    return DS::ScanPP::has(_post_process, DS::ScanPP::REF_RESIST);
}

float ASweepDataScan::getRefResistance() const
{
    // When the correction is off, the default 50 ohms is returned, not the stored value.
    return isRefResistEnabled() ? float(_ref_resist_value) : float(REF_RESIST_DEFAULT);
}

bool ASweepDataScan::hasScanData() const
{
    const DS::ARangeSliced* scan_range = getRangeSliced();
    return scan_range && scan_range->hasScanData();
}

void ASweepDataScan::copyPoints(const QVector<ZData::TScanPoint>* source, uint start_idx, uint count,
                                QVector<ZData::TScanPoint>& out)
{
    // Cleared first, so every early return leaves the output empty.
    out.clear();
    if (!source || count == 0 || start_idx >= uint(source->size()))
        return;
    const uint available = uint(source->size()) - start_idx;
    // A source of 10 points with start 8 and count 5 gives available 2, so points 8 and 9 are
    // copied.
    out = source->mid(int(start_idx), int(std::min(count, available)));
}

// ---- settings ----

void ASweepDataScan::generateDefaultSettings()
{
    // Checked before logging, so a refusing mode leaves no trace.
    if (!mayGenerateDefaults())
        return;
    logStep(scoped("generateDefaultSettings").constData(), QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    // With no settings object, nothing is written and a critical line is logged.
    if (!settings) {
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(scanGroup());
    settings->setValue(START_KEY, DEFAULT_START_HZ);
    settings->setValue(STOP_KEY, DEFAULT_STOP_HZ);
    settings->setValue(POINTS_KEY, DEFAULT_POINTS);
    settings->setValue(EL_DELAY_VALUE_KEY, qint32(0));
    settings->setValue(EL_DELAY_ENABLED_KEY, false);
    settings->setValue(CW_VALUE_KEY, DEFAULT_CW_HZ);
    settings->setNote(AVG_WINDOW_KEY, AVG_WINDOW_NOTE);
    settings->setValue(AVG_WINDOW_KEY, DEFAULT_AVG_WINDOW);
    settings->setValue(AVG_ENABLED_KEY, false);
    settings->setValue(REF_RESIST_VALUE_KEY, REF_RESIST_DEFAULT);
    settings->setValue(REF_RESIST_ENABLED_KEY, false);
    settings->endGroup();
}

void ASweepDataScan::saveSettings()
{
    logStep(scoped("saveSettings").constData(), QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_settings");
        return;
    }
    const DS::ARangeSliced* scan_range = getRangeSliced();
    settings->beginGroup(scanGroup());
    // Whole hertz: the restore reads the frequencies as unsigned integers.
    settings->setValue(START_KEY, scan_range ? wholeHz(scan_range->getStartFreq()) : DEFAULT_START_HZ);
    settings->setValue(STOP_KEY, scan_range ? wholeHz(scan_range->getStopFreq()) : DEFAULT_STOP_HZ);
    // Points are written as stored in the range; `restoreSettings` clamps them when reading.
    settings->setValue(POINTS_KEY, scan_range ? scan_range->getPoints() : DEFAULT_POINTS);
    settings->setValue(EL_DELAY_VALUE_KEY, _el_delay_value);
    settings->setValue(EL_DELAY_ENABLED_KEY, isElDelayEnabled());
    settings->setValue(CW_VALUE_KEY, wholeHz(_cw_mode_value_hz));
    settings->setNote(AVG_WINDOW_KEY, AVG_WINDOW_NOTE);
    // Both averaging values come from the first accumulator, or the defaults when there is none.
    settings->setValue(AVG_WINDOW_KEY, getTimeAvgWindowSize());
    settings->setValue(AVG_ENABLED_KEY, isTimeAvgEnabled());
    settings->setValue(REF_RESIST_VALUE_KEY, _ref_resist_value);
    settings->setValue(REF_RESIST_ENABLED_KEY, isRefResistEnabled());
    settings->endGroup();
}

void ASweepDataScan::restoreSettings()
{
    logStep(scoped("restoreSettings").constData(), QtInfoMsg);
    ZCore::ZSettings copy;
    // `restoreSettings` works on a copy. When copying fails, every value stays unchanged.
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    copy.beginGroup(scanGroup());
    // The mode's hook runs inside the Scan group, before any value here is applied.
    beginRestore();

    const quint64 start_hz = ZCore::settingsValue<quint64>(copy, START_KEY, DEFAULT_START_HZ);
    const quint64 stop_hz = ZCore::settingsValue<quint64>(copy, STOP_KEY, DEFAULT_STOP_HZ);
    const quint32 stored_points = ZCore::settingsValue<quint32>(copy, POINTS_KEY, DEFAULT_POINTS);
    // The accumulators hold at most POINTS_MAX points of a sweep.
    const quint32 points = std::clamp(stored_points, POINTS_MIN, POINTS_MAX);
    // For example, 5000 is restored as 1000 and 1 as 2, each with a warning.
    if (points != stored_points)
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> points_amount out of range: " << stored_points << ", using " << points;
    if (DS::ARangeSliced* scan_range = getRangeSliced()) {
        scan_range->setStart(ZCore::TFrequency(double(start_hz)), false);
        scan_range->setStop(ZCore::TFrequency(double(stop_hz)), false);
        scan_range->setPoints(points, true);
    }

    // Clamped like `setElDelayValue`, but without reprocessing or a signal.
    _el_delay_value = std::clamp(ZCore::settingsValue<qint32>(copy, EL_DELAY_VALUE_KEY, 0),
                                 -EL_DELAY_LIMIT_PS, EL_DELAY_LIMIT_PS);
    // Goes through `setPostProcessBit`, so the mode rebuilds its pipelines for the restored flag.
    setPostProcessBit(DS::ScanPP::EL_DELAY, ZCore::settingsValue<bool>(copy, EL_DELAY_ENABLED_KEY, false));

    _cw_mode_value_hz =
        ZCore::TFrequency(double(ZCore::settingsValue<quint64>(copy, CW_VALUE_KEY, DEFAULT_CW_HZ)));
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> changed cw value to: " << wholeHz(_cw_mode_value_hz);
    // A CW mode already on sends the restored value at once.
    if (_use_cw_mode)
        enqueueRequestCW();

    const quint16 window = ZCore::settingsValue<quint16>(copy, AVG_WINDOW_KEY, DEFAULT_AVG_WINDOW);
    const bool averaging = ZCore::settingsValue<bool>(copy, AVG_ENABLED_KEY, false);
    {
        // This object's signals are blocked while both setters reprocess, so their announcements
        // are not emitted.
        const QSignalBlocker blocker(this);
        setTimeAvgWindowSize(window);
        setTimeAvgEnabled(averaging);
    }

    // Clamped like `setRefResistValue`, but without reprocessing or a signal.
    _ref_resist_value =
        std::clamp(ZCore::settingsValue<quint16>(copy, REF_RESIST_VALUE_KEY, REF_RESIST_DEFAULT),
                   REF_RESIST_MIN, REF_RESIST_MAX);
    setPostProcessBit(DS::ScanPP::REF_RESIST,
                      ZCore::settingsValue<bool>(copy, REF_RESIST_ENABLED_KEY, false));
    copy.endGroup();
}

// ---- logging ----

void ASweepDataScan::logFlags(const char* prefix, bool with_paused) const
{
    QDebug line = qDebug().noquote().nospace();
    line << tag() << " " << prefix;
    // The paused view puts `is_paused` and `is_expecting` first; the reply view puts the sent and
    // replied flags first.
    if (with_paused)
        line << " is_paused=" << flag(isPaused()) << " is_expecting=" << flag(_is_expecting)
             << " was_sent=" << flag(_was_sent) << " was_replied=" << flag(_was_replied);
    else
        line << " was_sent=" << flag(_was_sent) << " was_replied=" << flag(_was_replied)
             << " is_expecting=" << flag(_is_expecting);
}

void ASweepDataScan::logTrace(const char* text) const
{
    // Appends milliseconds since the epoch, so the times between trace lines can be compared.
    qDebug().noquote().nospace() << tag() << " " << text << QDateTime::currentMSecsSinceEpoch();
}

} // namespace ZData::Abstract
