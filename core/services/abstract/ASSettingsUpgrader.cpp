/*
 * Brings a settings store up to a target version in place. It reads the store's recorded
 * application version from the General group, then refuses a store that has no version, is newer
 * than the running application, or meets an empty chain. Otherwise it runs a contiguous slice of
 * the ordered transform chain on the store. The chain comes from setTransforms (or loadChain) and
 * is cleared on unload. Before each range search, an open (failed) target on the last transform is
 * set to the running version. Every refusal or failure is logged under the service's tag and
 * returns false.
 */
#include "core/services/abstract/ASSettingsUpgrader.h"
#include "core/common/Utility.h"

#include "core/common/DeferredBox.h"
#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include <QDebug>

namespace ZCore::Abstract {

namespace {

// The failed version reads "-1.-1.-1" in the upgrader's messages.
QString versionText(const TVersion& version)
{
    return version.isFailed() ? QStringLiteral("-1.-1.-1") : version.toString();
}

} // namespace

ASSettingsUpgrader::ASSettingsUpgrader(QObject* parent) : QObject(parent) {}

ASSettingsUpgrader::~ASSettingsUpgrader() = default;

bool ASSettingsUpgrader::upgradeSettings(ZSettings* settings, const TVersion& target,
                                         const SU::TUpgradeContext& context)
{
    if (!settings) {
        logWarning(QStringLiteral(">> target settings is null"));
        return false;
    }

    // Closing every open group first means the key is read as General/app_ver, whatever groups the
    // caller left open.
    settings->endAllGroups();
    settings->beginGroup(EnumPrinter::toString(ESettingsGroups::General));
    // A missing key yields the empty default, which is refused just below.
    const QString text = settings->value(QStringLiteral("app_ver")).as<QString>(QString());
    settings->endGroup();

    if (text.isEmpty()) {
        logWarning(QStringLiteral(">> could not find app ver in given settings object, thus it is not "
                                  "possible to upgrade its data"));
        return false;
    }

    const TVersion file_version(text);
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> extracted app version from given settings object: ") +
                                versionText(file_version));

    // This is checked before the application version, so a store already at target succeeds even
    // when it is newer than the running software.
    if (file_version == target) {
        logInfo(QStringLiteral(">> data of given settings object is already at target version, no upgrade "
                               "required"));
        return true;
    }

    const TVersion& app_version = context.app_version;
    // For example, with the application at 1.2.0 and a store written by 1.3.0, the upgrade is
    // refused before any transform runs.
    if (app_version < file_version) {
        logWarning(QStringLiteral(">> it is not possible to upgrade settings from newer version of software "
                                  "using older software.\n") +
                   QStringLiteral("App version: ") + versionText(app_version) + QStringLiteral("\n") +
                   QStringLiteral("Version of given settings object: ") + versionText(file_version));
        return false;
    }

    if (_transforms.empty()) {
        logWarning(
            QStringLiteral(">> transforms list is empty, thus can not transform given settings at all"));
        return false;
    }

    // The chain is closed before the search so that a last transform left open can match a target
    // equal to the application version at the end check.
    closeChainAt(app_version);
    logInfo(QStringLiteral(">> computing range of transforms for given settings object.."));
    int start = -1;
    int end = -1;
    // Because later matches overwrite earlier ones, start ends as the last transform whose base
    // the store has reached, and end as the last whose target equals the request. For example,
    // with bases 1.0, 1.1, 1.2 and targets 1.1, 1.2, 1.3, a store at 1.1.5 upgraded to 1.3 gives
    // start 1 and end 2.
    for (int k = 0; k < int(_transforms.size()); ++k) {
        const SU::AStTransform* target_transformer = _transforms[size_t(k)].get();
        Z_ASSERT((target_transformer) != nullptr);
        if (!target_transformer)
            continue;
        if (file_version >= target_transformer->baseVersion())
            start = k;
        if (target_transformer->targetVersion() == target)
            end = k;
    }

    if (start == -1) {
        logWarning(
            QStringLiteral(">> could not find appropriate start transform for given target version: ") +
            versionText(target));
        return false;
    }
    if (end == -1) {
        logWarning(QStringLiteral(">> could not find appropriate end transform for given target version: ") +
                   versionText(target));
        return false;
    }

    for (int k = start; k <= end; ++k) {
        SU::AStTransform* transformer = _transforms[size_t(k)].get();
        if (!transformer)
            continue;
        // Transforms run in order on the same store, each seeing the changes of the ones before
        // it; the first non-SUCCESS code stops the chain, and the earlier changes stay in the
        // store.
        const quint16 code = transformer->run(settings, context);
        if (code == SU::AStTransform::SUCCESS)
            continue;
        logWarning(QStringLiteral(">> transform failed for given settings object.\n") +
                   QStringLiteral("Base version: ") + versionText(transformer->baseVersion()) +
                   QStringLiteral("\n") + QStringLiteral("Target version: ") +
                   versionText(transformer->targetVersion()));
        // Only a module mismatch tells the user; other failure codes are only logged.
        if (code == SU::AStTransform::MODULE_MISMATCH)
            // Runs inside a class change started by the instrument's start-up reply: the box opens once
            // the change is over.
            DeferredBox::warning(qtTrId("wb_err_load_settings_upgrade_module_mismatch"));
        return false;
    }

    logInfo(QStringLiteral(">> successfully upgraded given settings object to version: ") +
            versionText(target));
    return true;
}

void ASSettingsUpgrader::closeChainAt(const TVersion& app_version)
{
    // Only the last transform is touched, and only while its target is the failed version; once a
    // real version is set, it stays until the chain is replaced.
    if (!_transforms.empty() && _transforms.back() && _transforms.back()->targetVersion().isFailed())
        _transforms.back()->setTargetVersion(app_version);
}

void ASSettingsUpgrader::loadResources() {}

void ASSettingsUpgrader::unloadResources()
{
    logStep("ZCore::Abstract::ASSettingsUpgrader::unloadResources");
    // Destroys the owned transforms; until a new chain is set, upgradeSettings is refused at the
    // empty-chain check.
    _transforms.clear();
}

void ASSettingsUpgrader::setTransforms(Transforms transforms)
{
    _transforms = std::move(transforms);
}

void ASSettingsUpgrader::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

void ASSettingsUpgrader::logInfo(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, text);
}

} // namespace ZCore::Abstract
