/*
 * The base step of a settings upgrade. run stores the application's context and then calls the
 * virtual transform. The base transform writes the target version into the "app_ver" key of the
 * General group. The tag built from the base and target versions starts every log line of the
 * step.
 */
#include "core/services/abstract/su/AStTransform.h"
#include "core/common/Utility.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include <QDebug>

namespace ZCore::Abstract::SU {

AStTransform::AStTransform(const TVersion& base_version, const TVersion& target_version)
    : _base_version(base_version), _target_version(target_version)
{
    // Only the base version has to be valid. The target may still be failed here, because tag
    // prints it as "latest" and setTargetVersion can set it later.
    Z_ASSERT(!_base_version.isFailed());
}

QString AStTransform::tag() const
{
    const QString target = _target_version.isFailed() ? QStringLiteral("latest") : _target_version.toString();
    return QStringLiteral("StTransform-") + _base_version.toString() + QStringLiteral("-") + target;
}

quint16 AStTransform::run(ZSettings* settings, const TUpgradeContext& context)
{
    // The context is stored before transform runs, so context() returns this run's values
    // throughout the transform. It keeps them after run returns.
    _context = context;
    return transform(settings);
}

quint16 AStTransform::transform(ZSettings* settings)
{
    // Closes any groups a caller left open, so that General is opened at the root of the profile.
    settings->endAllGroups();
    settings->beginGroup(EnumPrinter::toString(ESettingsGroups::General));
    settings->setValue(QStringLiteral("app_ver"), _target_version.toString());
    settings->endGroup();
    return SUCCESS;
}

void AStTransform::logStep(const char* qualified_name) const
{
    Utility::logStep(tag(), qualified_name);
}

} // namespace ZCore::Abstract::SU
