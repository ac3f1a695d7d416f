#pragma once

#include "core/common/ITaggable.h"

#include <QString>
#include <QtGlobal>

namespace ZCore::Abstract {

// Life cycle of a component that is loaded and unloaded as a unit: `load` builds the resources and
// then the connections, `unload` removes the connections and then the resources.
class AService : public ITaggable {
public:
    ~AService() override = default;

    QString tag() const override;

    virtual bool load();
    virtual bool unload();

    // Called once after every service of every preset exists; looks up sibling services.
    virtual void initDependencies() {}
    virtual bool loadConnections() { return true; }
    virtual bool unloadConnections() { return true; }
    // A failed load leaves the resources built and the next load builds them again, so an
    // override replaces what an earlier call left instead of adding to it.
    virtual void loadResources() {}
    virtual void unloadResources() {}

    bool isLoaded() const { return _loaded; }

protected:
    // Writes the life-cycle line "<tag> >> <qualified_name>..", at debug level unless told otherwise.
    void logStep(const char* qualified_name, QtMsgType type = QtDebugMsg) const;

private:
    void warn(const char* text) const;

    bool _loaded = false;
};

} // namespace ZCore::Abstract
