#pragma once

#include "core/common/TVersion.h"
#include "core/services/abstract/AService.h"
#include "core/services/abstract/su/AStTransform.h"

#include <QObject>
#include <memory>
#include <vector>

namespace ZCore {
class ZSettings;
}

namespace ZCore::Abstract {

// Role interface of the settings upgraders: brings a profile written by an older version up to
// the target version through a chain of transforms, which exists only while the upgrader is loaded.
class ASSettingsUpgrader : public QObject, public ZCore::Abstract::AService {
    Q_OBJECT

public:
    using Transforms = std::vector<std::unique_ptr<SU::AStTransform>>;

    explicit ASSettingsUpgrader(QObject* parent = nullptr);
    ~ASSettingsUpgrader() override;

    // True when the profile is at target afterwards; false when it was refused or a transform
    // failed. The store may have been changed even then; the caller discards it unwritten.
    // An open end of the chain is closed at the context's application version first.
    virtual bool upgradeSettings(ZSettings* settings, const TVersion& target,
                                 const SU::TUpgradeContext& context);

    // Nothing of its own: the chain's open end is closed by the upgrade, which knows the version.
    void loadResources() override;
    void unloadResources() override;

    const Transforms& transforms() const { return _transforms; }

protected:
    // Replaces the chain; the transforms come in ascending order of base version.
    void setTransforms(Transforms transforms);
    // The loadResources of a class's upgrader: logs its step, then the chain becomes one new transform
    // of each type, in the order given.
    template <typename... Steps> void loadChain(const char* qualified_name)
    {
        logStep(qualified_name);
        Transforms transforms;
        (transforms.push_back(std::make_unique<Steps>()), ...);
        setTransforms(std::move(transforms));
        ASSettingsUpgrader::loadResources();
    }
    void closeChainAt(const TVersion& app_version);

private:
    void logWarning(const QString& text) const;
    void logInfo(const QString& text) const;

    Transforms _transforms;
};

} // namespace ZCore::Abstract
