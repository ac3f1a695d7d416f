#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/configurator/AppConfigPreset.h"

#include <QMetaType>
#include <QObject>
#include <map>
#include <memory>

Q_DECLARE_METATYPE(ZData::EDeviceClasses)

namespace ZCore {

// Holds one preset of services per device class and switches between them. Every switch is
// announced: changing (always), changed (only when the class changes), post-changed (always).
class AppConfigurator : public QObject, public TSingleton<AppConfigurator>, public IInitializable {
    Q_OBJECT
    friend class TSingleton<AppConfigurator>;

public:
    ~AppConfigurator() override;

    QString tag() const override;
    // Registers the presets of every class and resolves the services' dependencies.
    bool init() override;

    // Replaces the preset of the class by one over the repository's services of that class.
    void addPreset(ZData::EDeviceClasses device_class);
    // A class without a preset falls back to DEFAULT.
    void loadPreset(ZData::EDeviceClasses device_class);

    // Preset of the active class; null before the first loadPreset.
    AppConfigPreset* current() const;
    // Preset of the class, else the DEFAULT one, else null.
    AppConfigPreset* presetFor(ZData::EDeviceClasses device_class) const;
    ZData::EDeviceClasses activeDeviceClass() const { return _active_device_class; }

signals:
    void signalInitialized();
    void signalChangingPreset();
    void signalChangedPreset(ZData::EDeviceClasses new_device_class);
    void signalPostChangedPreset();

private:
    AppConfigurator();

    AppConfigPreset* find(ZData::EDeviceClasses device_class) const;

    std::map<ZData::EDeviceClasses, std::unique_ptr<AppConfigPreset>> _presets;
    ZData::EDeviceClasses _active_device_class = ZData::EDeviceClasses(-1);
};

} // namespace ZCore
