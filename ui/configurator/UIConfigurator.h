#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>

namespace UI {

// Switches the UI preset (pages, shared controllers, chart views) with the device class. Holds only what the
// start-up and the main window need of it.
class UIConfigurator : public QObject,
                       public ZCore::TSingleton<UIConfigurator>,
                       public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<UIConfigurator>;

public:
    QString tag() const override;
    bool init() override;

    // The page index when a loaded page controller owns that page of the page stack, else 0 (the menu page).
    uint getLoadedPageIdx(uint page_idx) const;

signals:
    void signalInitialized();
    void signalChangingPreset();
    void signalChangedPreset();

private:
    UIConfigurator() = default;
};

} // namespace UI
