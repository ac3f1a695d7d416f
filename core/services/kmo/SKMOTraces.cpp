/*
 * Serves traces for the spectrum class: live data, the shown curve and bandwidths come from the
 * data scan and device parameter services, while memory traces, trace files and a single trace
 * holder pass through the base's store and formatters. The holder formatter exists only between
 * loadResources and unloadResources, and each call that needs it does nothing or returns false
 * without it. The holder's palette and optional custom color persist through settings.
 */
#include "core/services/kmo/SKMOTraces.h"

#include "core/common/YamlQString.h"
#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/stm/SettingsValue.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

namespace ZData::KMO {

namespace {
const QString PALETTE_KEY = QStringLiteral("trace_holder_palette");
const QString CUSTOM_ENABLED_KEY = QStringLiteral("trace_holder_palette_custom_enabled");
const QString CUSTOM_COLOR_KEY = QStringLiteral("trace_holder_palette_custom_color");
// Used at construction and as the fallback when no custom color is stored.
const QString DEFAULT_CUSTOM_COLOR = QStringLiteral("#0abab5");
} // namespace

SKMOTraces::SKMOTraces() : ATracesService("ZData::KMO::SKMOTraces"), _custom_color(DEFAULT_CUSTOM_COLOR)
{
    // Starts unloaded, so the holder formatter exists only after loadResources.
    unloadResources();
}

SKMOTraces::~SKMOTraces() = default;

QString SKMOTraces::tag() const
{
    return QStringLiteral("SKMOTraces");
}

void SKMOTraces::initDependencies()
{
    // Each stays null when the spectrum row holds a null service: traces then only come from files.
    _kmo_ds = dynamic_cast<SKMODataScan*>(ServicesRepo::dataScan(EDeviceClasses::KMO));
    Z_ASSERT((_kmo_ds) != nullptr);
    _kmo_dp = dynamic_cast<SKMODeviceParams*>(ServicesRepo::deviceParams(EDeviceClasses::KMO));
    Z_ASSERT((_kmo_dp) != nullptr);
}

void SKMOTraces::loadResources()
{
    ATracesService::loadResources();
    _holder_formatter = std::make_unique<TrM::KMOTracesHolderFormatter>(this);
}

void SKMOTraces::unloadResources()
{
    // The holder formatter goes before the base unloads its store.
    _holder_formatter.reset();
    // The store deletes a listed holder with itself.
    ATracesService::unloadResources();
}

void SKMOTraces::saveScanToMemory(EKMORangeNo range_no)
{
    // Without a traces formatter nothing is stored.
    if (getTracesFormatter() != nullptr)
        storeMemoryTrace(getTracesFormatter()->createTraceData(range_no));
}

bool SKMOTraces::saveMemoryTraceFile(TrM::KMOTraceData* trace, const QString& path, EKMORangeNo range_no)
{
    return saveStoredTrace(trace, path, range_no);
}

bool SKMOTraces::saveTraceHolderFile(const QString& path)
{
    // An empty path is refused before the formatter is asked; a missing formatter also gives
    // false.
    if (refuseEmptyPath(path, "save"))
        return false;
    return _holder_formatter != nullptr && _holder_formatter->saveTraceHolderFile(path);
}

void SKMOTraces::createTraceHolder()
{
    if (_holder_formatter == nullptr || getTracesStore() == nullptr)
        return;
    // A null holder leaves the previously kept holder pointer as it was.
    std::unique_ptr<TrM::KMOTraceHolderData> holder = _holder_formatter->createTraceHolder();
    if (holder == nullptr)
        return;
    // The pointer is taken before the move, since holder is null afterwards; the holder fetches
    // its data before the store takes it.
    _trace_holder = holder.get();
    holder->fetchData();
    getTracesStore()->addTraceHolder(std::move(holder));
}

void SKMOTraces::removeTraceHolder()
{
    if (getTracesStore() == nullptr)
        return;
    // What the store gives back is deleted here; a holder it no longer lists is already gone.
    const std::unique_ptr<TrM::KMOTraceHolderData> removed =
        getTracesStore()->removeTraceHolder(_trace_holder);
    // Forgotten even when the store no longer listed the holder.
    _trace_holder.clear();
}

bool SKMOTraces::refreshTraceHolder()
{
    // Each call flips the flag and returns it: false becomes true, the next call gives false.
    _holder_refresh = !_holder_refresh;
    return _holder_refresh;
}

void SKMOTraces::setTraceHolderCustomColor(const QColor& color)
{
    _custom_color = color;
    // Setting a color also turns the custom color on.
    _custom_color_enabled = true;
}

void SKMOTraces::saveOwnSettings(ZCore::ZSettings* settings)
{
    settings->setValue(PALETTE_KEY, _holder_palette);
    settings->setValue(CUSTOM_ENABLED_KEY, _custom_color_enabled);
    // The color is written only when enabled, matching restore, which reads it only then.
    if (_custom_color_enabled)
        settings->setValue(CUSTOM_COLOR_KEY, _custom_color.name());
}

void SKMOTraces::restoreOwnSettings(ZCore::ZSettings* settings)
{
    // Only the low 8 bits are kept: a stored 0x1FF restores as 0xFF; a missing key gives 0.
    _holder_palette = quint8(ZCore::settingsValue<quint32>(*settings, PALETTE_KEY, 0) & 0xFFu);
    _custom_color_enabled = ZCore::settingsValue<bool>(*settings, CUSTOM_ENABLED_KEY, false);
    if (!_custom_color_enabled)
        return;
    const QColor color(ZCore::settingsValue<QString>(*settings, CUSTOM_COLOR_KEY, DEFAULT_CUSTOM_COLOR));
    // A stored color that does not parse turns the custom color off and keeps the previous one.
    if (color.isValid())
        _custom_color = color;
    else
        _custom_color_enabled = false;
}

const ZData::DS::ARangeSliced* SKMOTraces::getScanRange() const
{
    // The range the base sees is the first range, as with getBandwidthIdx.
    return getRange(EKMORangeNo::FIRST);
}

const DS::KMORangeSliced* SKMOTraces::getRange(EKMORangeNo range_no) const
{
    return _kmo_ds != nullptr ? _kmo_ds->getRangeSliced(range_no) : nullptr;
}

void SKMOTraces::copyScanData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const
{
    // Cleared first, so out stays empty without the data scan service.
    out.clear();
    if (_kmo_ds != nullptr)
        _kmo_ds->getScanRangeData(range_no, out);
}

QVector<DS::KMOScanPoint> SKMOTraces::getShownData() const
{
    Z_ASSERT((_kmo_ds) != nullptr);
    QVector<DS::KMOScanPoint> points;
    // With the assertion off, a null service gives an empty vector.
    if (_kmo_ds == nullptr)
        return points;
    const QVector<QPair<float, float>>& shown = _kmo_ds->getShownData();
    points.reserve(shown.size());
    // Each pair's first and second fill a point in that order; the curve's order is kept.
    for (const QPair<float, float>& point : shown)
        points.append({point.first, point.second});
    return points;
}

QVector<float> SKMOTraces::getBandwidths() const
{
    // Empty without the device parameter service.
    return _kmo_dp != nullptr ? _kmo_dp->getBandwidths() : QVector<float>();
}

int SKMOTraces::getBandwidthIdx() const
{
    return getRangeBandwidthIdx(EKMORangeNo::FIRST);
}

} // namespace ZData::KMO
