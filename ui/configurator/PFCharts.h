#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QMap>
#include <QVector>

namespace ZChart::Abstract {
class AChartView;
}

namespace UI::UIConfig {

// The four chart views of every device class, created when the class's views are first asked for (the
// default class's when the configurator starts, another class's when its preset first loads) and kept for
// the whole run.
class PFCharts : public ZCore::TSingleton<PFCharts>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<PFCharts>;

public:
    QString tag() const override;
    bool init() override;

    // The first max(1, min(count, n)) of the class's n views; empty when the class has none.
    QVector<ZChart::Abstract::AChartView*> getChartViews(ZData::EDeviceClasses device_class, int count) const;

private:
    using ViewsMaker = QVector<ZChart::Abstract::AChartView*> (*)();

    PFCharts() = default;

    QMap<ZData::EDeviceClasses, ViewsMaker> _makers;
    mutable QMap<ZData::EDeviceClasses, QVector<ZChart::Abstract::AChartView*>> _chart_views;
};

} // namespace UI::UIConfig
