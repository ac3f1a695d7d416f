/*
 * The shared upgrade step of the vector modules. It first lets the base step write the version. It
 * then checks the profile's layout from the root: Scan must exist; Scan, General and Charts must
 * each be a mapping or absent; the first chart's group must exist and be a mapping. Next, the
 * subclass judges from that group's "scan_channel" key whether the profile is its own. Only then
 * are the module name and the missing reference resistance keys written. Each early return closes
 * the groups it opened first. Because the version is written before any check, a refused profile
 * still holds the "app_ver" written by the base step.
 */
#include "core/services/abstract/su/AStTransformModuleKeys.h"

#include "core/common/EChartArrangeCorners.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/su/StVersions.h"

namespace ZCore::Abstract::SU {

namespace {

QString groupName(ESettingsGroups group)
{
    return EnumPrinter::toString(group);
}

// Keys can only be written into a group that is a mapping (or does not exist yet).
bool isGroupOrMissing(const ZSettings& settings, const QString& key)
{
    // The value at the key within the current group. It is undefined when the key is absent.
    const YAML::Node node = settings.value(key);
    return !node.IsDefined() || node.IsNull() || node.IsMap();
}

} // namespace

AStTransformModuleKeys::AStTransformModuleKeys() : AStTransform(StVersions::v2_7_293(), StVersions::latest())
{
}

quint16 AStTransformModuleKeys::transformModuleKeys(ZSettings* settings)
{
    const quint16 code = AStTransform::transform(settings);
    if (code != SUCCESS)
        return code;

    const QString scan = groupName(ESettingsGroups::Scan);
    const QString general = groupName(ESettingsGroups::General);
    const QString charts = groupName(ESettingsGroups::Charts);
    // The first chart's group is keyed by the name of the upper-left corner.
    const QString corner = EnumPrinter::toString(ZCommon::EChartArrangeCorners::UL);

    settings->endAllGroups();
    // This check comes before the shape checks, so a missing Scan group is a module mismatch
    // rather than a malformed group. General and Charts may be absent.
    if (!settings->contains(scan))
        return MODULE_MISMATCH;
    if (!isGroupOrMissing(*settings, scan) || !isGroupOrMissing(*settings, general) ||
        !isGroupOrMissing(*settings, charts))
        return MALFORMED_GROUP;

    settings->beginGroup(charts);
    // An absent Charts group also lands here, because it cannot contain the corner key. Such a
    // profile is reported as missing its first chart.
    if (!settings->contains(corner)) {
        settings->endAllGroups();
        reportMissingFirstChart();
        return MODULE_MISMATCH;
    }
    if (!isGroupOrMissing(*settings, corner)) {
        settings->endAllGroups();
        return MALFORMED_GROUP;
    }
    settings->beginGroup(corner);
    const bool has_scan_channel = settings->contains(QStringLiteral("scan_channel"));
    // Closes both Charts and the corner group before the subclass decides, so the writes below
    // start at the root.
    settings->endAllGroups();
    if (!isOwnFirstChart(has_scan_channel))
        return MODULE_MISMATCH;

    settings->beginGroup(general);
    // The module name comes from the context that run stored, not from the profile.
    settings->setValue(QStringLiteral("app_module"), context().app_module);
    settings->endGroup();

    settings->beginGroup(scan);
    // Only missing keys are filled (50 and false), so a value already in the profile is kept if
    // the step runs again.
    if (!settings->contains(QStringLiteral("ref_resist_value")))
        settings->setValue(QStringLiteral("ref_resist_value"), 50);
    if (!settings->contains(QStringLiteral("ref_resist_enabled")))
        settings->setValue(QStringLiteral("ref_resist_enabled"), false);
    settings->endGroup();
    return SUCCESS;
}

} // namespace ZCore::Abstract::SU
