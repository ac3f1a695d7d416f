#include "core/services/abstract/ASVectorDeviceParams.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"

namespace ZData::Abstract {

namespace {

TParsedParam toParsed(const ZData::DP::TParseResult& result)
{
    return result.ok ? TParsedParam{result.option, true} : TParsedParam{};
}

// The parser itself, or a stand-in while the service is unloaded: parsers hold no state.
template <typename Parser> const Parser& parserOf(const std::unique_ptr<Parser>& owned, const Parser& spare)
{
    return owned ? *owned : spare;
}

// The key text of each option read here. The hash only picks the case: other keys hash alike ("R2" and "QB"
// like "PR").
QLatin1String keyOf(EDeviceOptions option)
{
    switch (option) {
    case EDeviceOptions::BANDWIDTH:
        return QLatin1String("BW");
    case EDeviceOptions::PRESETS_COUNT:
        return QLatin1String("PR");
    case EDeviceOptions::SCAN_RANGE:
        return QLatin1String("SR");
    default:
        return QLatin1String();
    }
}

} // namespace

ASVectorDeviceParams::ASVectorDeviceParams(const char* scope) : _scope(scope) {}

ASVectorDeviceParams::~ASVectorDeviceParams() = default;

QByteArray ASVectorDeviceParams::scoped(const char* step) const
{
    return _scope + "::" + step;
}

void ASVectorDeviceParams::clearData()
{
    logStep(scoped("clearData").constData());
    _scan_range_min.reset();
    _scan_range_max.reset();
    _presets_count.reset();
    _bandwidths.clear();
}

TParsedParam ASVectorDeviceParams::parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values)
{
    if (key.isEmpty())
        return {};
    const auto option = static_cast<EDeviceOptions>(ZCore::UtilityModules::ZMath::hashStr(key));
    if (key != keyOf(option))
        return {};
    switch (option) {
    case EDeviceOptions::BANDWIDTH: {
        Z_ASSERT((_p_bw) != nullptr);
        const ZData::DP::DPParseBW spare;
        return toParsed(parserOf(_p_bw, spare).parse(values, &_bandwidths));
    }
    case EDeviceOptions::PRESETS_COUNT: {
        Z_ASSERT((_p_pr) != nullptr);
        const ZData::DP::DPParsePR spare;
        return toParsed(parserOf(_p_pr, spare).parse(values, &_presets_count));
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

void ASVectorDeviceParams::loadResources()
{
    logStep(scoped("loadResources").constData());
    _p_sr = std::make_unique<ZData::DP::DPParseSR>();
    _p_pr = std::make_unique<ZData::DP::DPParsePR>();
    _p_bw = std::make_unique<ZData::DP::DPParseBW>();
}

void ASVectorDeviceParams::unloadResources()
{
    logStep(scoped("unloadResources").constData());
    _p_sr.reset();
    _p_pr.reset();
    _p_bw.reset();
    clearData();
}

} // namespace ZData::Abstract
