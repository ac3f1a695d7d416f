#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QMap>
#include <QObject>

namespace UI {

struct UIPreset;

// Switches the UI preset (chart views, page controllers and the shared controllers) with the device class.
class UIConfigurator : public QObject,
                       public ZCore::TSingleton<UIConfigurator>,
                       public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<UIConfigurator>;

public:
    ~UIConfigurator() override;

    QString tag() const override;
    bool init() override;
    // True once init has run: its signalInitialized has been emitted.
    bool isInitialized() const { return _initialized; }

    void addPreset(ZData::EDeviceClasses device_class, quint32 default_arrange_idx);
    void loadPreset(ZData::EDeviceClasses device_class);
    // Unloads the active preset (its page controllers, then its chart views) and the shared controllers,
    // leaving none active; the window's teardown runs it before it deletes its children.
    void unloadPreset();

    // Null (after an assertion line) before the first preset is loaded.
    UIPreset* getActivePreset() const;
    // The class's preset, else the DEFAULT one, else null.
    UIPreset* presetFor(ZData::EDeviceClasses device_class) const;
    // The page index when a loaded page controller owns that page of the page stack, else 0 (the menu page).
    uint getLoadedPageIdx(uint page_idx) const;

signals:
    void signalInitialized();
    void signalPreChangingPreset();
    void signalChangingPreset();
    void signalChangedPreset();
    void signalPostChangedPreset();

public slots:
    void slotChangedPreset(ZData::EDeviceClasses new_device_class);

private:
    UIConfigurator() = default;

    // The active preset and the shared controllers unload; false when no preset was active.
    bool unloadActive();

    QMap<ZData::EDeviceClasses, UIPreset*> _presets;
    ZData::EDeviceClasses _active_device_class = ZData::EDeviceClasses(-1);
    bool _initialized = false;
};

} // namespace UI
