#pragma once

#include "core/common/ITaggable.h"
#include "core/common/TVersion.h"
#include "core/services/abstract/su/TUpgradeContext.h"

#include <QtGlobal>

namespace ZCore {
class ZSettings;
}

namespace ZCore::Abstract::SU {

// One step of a settings upgrade: brings a profile written at base version (or later, up to the
// next step's base) to target version. A failed target version means "latest".
class AStTransform : public ITaggable {
public:
    // Result codes of transform; any other value is a failure.
    static constexpr quint16 SUCCESS = 0;
    static constexpr quint16 MODULE_MISMATCH = 1;

    AStTransform(const TVersion& base_version, const TVersion& target_version);
    ~AStTransform() override = default;

    // "StTransform-<base>-<target>", with "latest" for an open target.
    QString tag() const override;

    // Runs transform with the application's context at hand (context() while it runs).
    quint16 run(ZSettings* settings, const TUpgradeContext& context);

    // Writes the target version into "General"/"app_ver". Every concrete transform calls it first
    // and returns its code when that is not SUCCESS.
    virtual quint16 transform(ZSettings* settings);

    const TVersion& baseVersion() const { return _base_version; }
    const TVersion& targetVersion() const { return _target_version; }
    // The upgrader closes an open chain at the application version.
    void setTargetVersion(const TVersion& target_version) { _target_version = target_version; }

protected:
    const TUpgradeContext& context() const { return _context; }
    // Writes the entry line "<tag> >> <qualified_name>.." at debug level.
    void logStep(const char* qualified_name) const;

private:
    TVersion _base_version;
    TVersion _target_version;
    TUpgradeContext _context;
};

} // namespace ZCore::Abstract::SU
