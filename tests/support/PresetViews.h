#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigurator.h"

#include <QObject>
#include <array>
#include <memory>

// The four chart views of a class, one per corner, loaded and unloaded as the chart part of the UI
// configurator does: loaded when the configurator switches to their class and unloaded (last first)
// when it leaves it. They thus load after the class's services and before its profile is restored,
// and save with the profile they leave. Build it after the configurator's init:
//
//     PresetViews<ZChart::BEX::ZBEXChartView> views(ZData::EDeviceClasses::BEX);
//     ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::BEX);
//     views.at(0).chart()->title();
template <typename View> class PresetViews : public QObject {
public:
    explicit PresetViews(ZData::EDeviceClasses device_class) : _device_class(device_class)
    {
        for (size_t corner = 0; corner < _views.size(); ++corner) {
            _views[corner] = std::make_unique<View>();
            _views[corner]->setChartArrange(qint32(corner));
        }
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
                [this](ZData::EDeviceClasses active) {
                    if (active == _device_class)
                        load();
                    else
                        unload();
                });
    }

    View& at(int corner) { return *_views.at(size_t(corner)); }

    void load()
    {
        for (const auto& view : _views)
            if (!view->isLoaded())
                view->load();
    }

    void unload()
    {
        for (auto it = _views.rbegin(); it != _views.rend(); ++it)
            if ((*it)->isLoaded())
                (*it)->unload();
    }

private:
    ZData::EDeviceClasses _device_class;
    std::array<std::unique_ptr<View>, 4> _views;
};
