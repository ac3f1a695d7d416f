#include "core/services/HX/su/HXStTransform_2_7_293.h"

#include "core/common/EChartArrangeCorners.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/su/StVersions.h"

namespace ZCore::HX::SU {

using namespace ZCore::Abstract::SU;

namespace {

QString groupName(ESettingsGroups group)
{
    return EnumPrinter::toString(group);
}

// Keys can only be written into a group that is a mapping (or does not exist yet).
bool isGroupOrMissing(const ZSettings& settings, const QString& key)
{
    const YAML::Node node = settings.value(key);
    return !node.IsDefined() || node.IsNull() || node.IsMap();
}

} // namespace

HXStTransform_2_7_293::HXStTransform_2_7_293() : AStTransform(StVersions::v2_7_293(), StVersions::latest()) {}

quint16 HXStTransform_2_7_293::transform(ZSettings* settings)
{
    logStep("ZCore::HX::SU::HXStTransform_2_7_293::transform");
    const quint16 code = AStTransform::transform(settings);
    if (code != SUCCESS)
        return code;

    const QString scan = groupName(ESettingsGroups::Scan);
    const QString general = groupName(ESettingsGroups::General);
    const QString charts = groupName(ESettingsGroups::Charts);
    const QString corner = EnumPrinter::toString(ZCommon::EChartArrangeCorners::UL);

    settings->endAllGroups();
    if (!settings->contains(scan))
        return MODULE_MISMATCH;
    if (!isGroupOrMissing(*settings, scan) || !isGroupOrMissing(*settings, general) ||
        !isGroupOrMissing(*settings, charts))
        return MALFORMED_GROUP;

    settings->beginGroup(charts);
    if (!settings->contains(corner)) {
        settings->endAllGroups();
        return MODULE_MISMATCH;
    }
    if (!isGroupOrMissing(*settings, corner)) {
        settings->endAllGroups();
        return MALFORMED_GROUP;
    }
    settings->beginGroup(corner);
    const bool has_scan_channel = settings->contains(QStringLiteral("scan_channel"));
    settings->endAllGroups();
    if (!has_scan_channel)
        return MODULE_MISMATCH;

    settings->beginGroup(general);
    settings->setValue(QStringLiteral("app_module"), context().app_module);
    settings->endGroup();

    settings->beginGroup(scan);
    if (!settings->contains(QStringLiteral("ref_resist_value")))
        settings->setValue(QStringLiteral("ref_resist_value"), 50);
    if (!settings->contains(QStringLiteral("ref_resist_enabled")))
        settings->setValue(QStringLiteral("ref_resist_enabled"), false);
    settings->endGroup();
    return SUCCESS;
}

} // namespace ZCore::HX::SU
