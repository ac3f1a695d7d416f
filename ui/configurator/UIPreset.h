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

// What the UI shows for one device class. Borrows its chart views and controllers from the repositories;
// the chart views are taken when the preset first loads, so a class never used builds none.
struct UIPreset {
    static constexpr int CHART_VIEWS = 4;

    ZData::EDeviceClasses _device_class = ZData::EDeviceClasses::DEFAULT;
    quint32 _default_arrange_idx = 0;
    QVector<ZChart::Abstract::AChartView*> _chart_views;
    QList<Controller::Abstract::APgController*> _controllers;
    QVector<UIConfig::TChartArrange> _chart_arranges;

    // Takes the class's chart views from their repository while the preset has none.
    void takeChartViews();
    // Chart views first (taken on the first load), then controllers; a failure is logged and the rest still
    // load.
    void load();
    // Controllers first, then chart views; a failure is logged and the rest still unload.
    void unload();
};

} // namespace UI
