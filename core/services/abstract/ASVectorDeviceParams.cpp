/*
 * Adds the instrument's preset count to the scan device parameters. parseOption handles
 * PRESETS_COUNT with its own parser and passes every other option to the base, and the count stays
 * empty until parsed or after clearData. The parser exists only between loadResources and
 * unloadResources.
 */
#include "core/services/abstract/ASVectorDeviceParams.h"

#include "core/common/ZAssert.h"
#include "core/managers/dm/EDeviceOptions.h"

namespace ZData::Abstract {

ASVectorDeviceParams::ASVectorDeviceParams(const char* scope) : ASScanDeviceParams(scope) {}

ASVectorDeviceParams::~ASVectorDeviceParams() = default;

void ASVectorDeviceParams::clearData()
{
    ASScanDeviceParams::clearData();
    _presets_count.reset();
}

TParsedParam ASVectorDeviceParams::parseOption(EDeviceOptions option, const QVector<QStringRef>& values)
{
    if (option != EDeviceOptions::PRESETS_COUNT)
        return ASScanDeviceParams::parseOption(option, values);
    Z_ASSERT((_p_pr) != nullptr);
    const ZData::DP::DPParsePR spare;
    return toParsed(parserOf(_p_pr, spare).parse(values, &_presets_count));
}

void ASVectorDeviceParams::loadResources()
{
    ASScanDeviceParams::loadResources();
    _p_pr = std::make_unique<ZData::DP::DPParsePR>();
}

void ASVectorDeviceParams::unloadResources()
{
    // Released before the base unloads, the reverse of the order in loadResources.
    _p_pr.reset();
    ASScanDeviceParams::unloadResources();
}

} // namespace ZData::Abstract
