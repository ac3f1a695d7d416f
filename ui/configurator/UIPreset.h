#pragma once

#include "core/common/EDeviceClasses.h"
#include "ui/configurator/TChartArrange.h"

#include <QList>
#include <QVector>

namespace ZChart::Abstract {
class AChartView;
}
namespace Controller::Abstract {
class APgController;
}

namespace UI {

// What the UI shows for one device class. Borrows its chart views and controllers from the repositories.
struct UIPreset {
    ZData::EDeviceClasses _device_class = ZData::EDeviceClasses::DEFAULT;
    quint32 _default_arrange_idx = 0;
    QVector<ZChart::Abstract::AChartView*> _chart_views;
    QList<Controller::Abstract::APgController*> _controllers;
    QVector<UIConfig::TChartArrange> _chart_arranges;

    // Chart views first, then controllers; a failure is logged and the rest still load.
    void load();
    // Controllers first, then chart views; a failure is logged and the rest still unload.
    void unload();
};

} // namespace UI
