#pragma once

#include "core/common/ITaggable.h"

#include <QString>

namespace ZCore::Abstract {

// Active/inactive switch of a component that is shown and hidden while loaded. On widgets
// `setEnabled` hides `QWidget::setEnabled`; call it through this base.
class ASwitchable : public ITaggable {
public:
    ~ASwitchable() override = default;

    QString tag() const override;

    virtual bool loadActive();
    virtual bool unloadActive();
    virtual bool loadActiveConnections() { return true; }
    virtual bool unloadActiveConnections() { return true; }
    // Switches only when the flag changes; returns the requested flag when it does not.
    virtual bool setEnabled(bool active);
    virtual bool isEnabled() const { return _active; }

private:
    bool finishSwitch(bool connections_ok, bool active, const char* failure);

    bool _active = false;
};

} // namespace ZCore::Abstract
