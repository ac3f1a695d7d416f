/*
 * Parses the scan range and bandwidth options for the sweeping modes: parseDeviceParam hashes the
 * key to an option, accepts it only when the key text equals that option's own text, and hands it
 * to parseOption, which fills the stored limits or bandwidths through the owned parsers.
 * loadResources creates the parsers; unloadResources drops them and clears the data, and without
 * them a locally built parser of the same type is used.
 */
#include "core/services/abstract/ASScanDeviceParams.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/dm/EDeviceOptions.h"

namespace ZData::Abstract {

namespace {

// The key text of each option. The hash only picks the case.
QLatin1String keyOf(EDeviceOptions option)
{
    switch (option) {
    case EDeviceOptions::BANDWIDTH:
        return QLatin1String("BW");
    case EDeviceOptions::MAX_SLICE_POINTS:
        return QLatin1String("PC");
    case EDeviceOptions::PRESETS_COUNT:
        return QLatin1String("PR");
    case EDeviceOptions::SCAN_RANGE:
        return QLatin1String("SR");
    case EDeviceOptions::RF_INPUT:
        return QLatin1String("RFI");
    case EDeviceOptions::RF_OUTPUT:
        return QLatin1String("RFO");
    case EDeviceOptions::RF_INPUT_PORTS:
        return QLatin1String("RFP");
    }
    // An enum value outside the listed cases gets an empty text, which no nonempty key equals, so
    // parseDeviceParam rejects it.
    return QLatin1String();
}

} // namespace

ASScanDeviceParams::ASScanDeviceParams(const char* scope) : _scope(scope) {}

ASScanDeviceParams::~ASScanDeviceParams() = default;

QByteArray ASScanDeviceParams::scoped(const char* step) const
{
    return _scope + "::" + step;
}

void ASScanDeviceParams::clearData()
{
    logStep(scoped("clearData").constData());
    _scan_range_min.reset();
    _scan_range_max.reset();
    _bandwidths.clear();
}

TParsedParam ASScanDeviceParams::parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values)
{
    if (key.isEmpty())
        return {};
    // Any text hashes to some option value; texts with no matching case, and texts that collide
    // with a known key's hash, are both rejected by the text comparison below.
    const auto option = static_cast<EDeviceOptions>(ZCore::UtilityModules::ZMath::hashStr(key));
    if (key != keyOf(option))
        return {};
    return parseOption(option, values);
}

TParsedParam ASScanDeviceParams::parseOption(EDeviceOptions option, const QVector<QStringRef>& values)
{
    switch (option) {
    case EDeviceOptions::BANDWIDTH: {
        Z_ASSERT((_p_bw) != nullptr);
        const ZData::DP::DPParseBW spare;
        return toParsed(parserOf(_p_bw, spare).parse(values, &_bandwidths));
    }
    case EDeviceOptions::SCAN_RANGE: {
        Z_ASSERT((_p_sr) != nullptr);
        const ZData::DP::DPParseSR spare;
        return toParsed(parserOf(_p_sr, spare).parse(values, &_scan_range_min, &_scan_range_max));
    }
    default:
        return {};
    }
}

void ASScanDeviceParams::loadResources()
{
    logStep(scoped("loadResources").constData());
    _p_sr = std::make_unique<ZData::DP::DPParseSR>();
    _p_bw = std::make_unique<ZData::DP::DPParseBW>();
}

void ASScanDeviceParams::unloadResources()
{
    logStep(scoped("unloadResources").constData());
    _p_sr.reset();
    _p_bw.reset();
    // Cleared after the parsers are dropped, so an unloaded service reports no scan range limits
    // and no bandwidths.
    clearData();
}

} // namespace ZData::Abstract
