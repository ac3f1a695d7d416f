#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>

namespace UI {

// Switches the UI preset (pages, shared controllers, chart views) with the device class. Holds only what the
// start-up needs of it.
class UIConfigurator : public QObject,
                       public ZCore::TSingleton<UIConfigurator>,
                       public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<UIConfigurator>;

public:
    QString tag() const override;
    bool init() override;

private:
    UIConfigurator() = default;
};

} // namespace UI
