/*
 * Creates the chart views of each device class on first demand and keeps them. init registers one
 * factory per class; getChartViews runs a class's factory once, caches its four views and from
 * then on returns a leading part of that same cache, so repeated calls share view objects.
 */
#include "ui/configurator/PFCharts.h"

#include "charts/BEX/ZBEXChartView.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/NullImpl/ZNullChartView.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/qftest/ZQFTChartView.h"
#include "core/common/Utility.h"

#include <algorithm>

namespace UI::UIConfig {

namespace {

constexpr int VIEWS_PER_CLASS = 4;

template <typename View> QVector<ZChart::Abstract::AChartView*> makeViews()
{
    QVector<ZChart::Abstract::AChartView*> views;
    // The views get no parent; the cache holds the only pointers to them shown here for the rest
    // of the run.
    for (int i = 0; i < VIEWS_PER_CLASS; ++i)
        views.append(new View(nullptr));
    // Each view's corner names its settings group: UL, UR, BL, BR.
    for (int i = 0; i < views.size(); ++i)
        views.at(i)->setChartArrange(qint32(i));
    return views;
}

} // namespace

QString PFCharts::tag() const
{
    return QStringLiteral("PFCharts");
}

bool PFCharts::init()
{
    using ZData::EDeviceClasses;
    ZCore::Utility::logStep(tag(), "UI::UIConfig::PFCharts::init");
    // A second call keeps the registered factories and adds none.
    if (!_makers.isEmpty())
        return true;
    // Views of the classes without chart views of their own yet are null views.
    _makers.insert(EDeviceClasses::DEFAULT, &makeViews<ZChart::NullImpl::ZNullChartView>);
    _makers.insert(EDeviceClasses::VNA_TQ, &makeViews<ZChart::TQ::ZTQChartView>);
    _makers.insert(EDeviceClasses::VNA_HX, &makeViews<ZChart::HX::ZHXChartView>);
    _makers.insert(EDeviceClasses::VNA_QF_TEST, &makeViews<ZChart::QFT::ZQFTChartView>);
    _makers.insert(EDeviceClasses::KMO, &makeViews<ZChart::KMO::ZKMOChartView>);
    _makers.insert(EDeviceClasses::BEX, &makeViews<ZChart::BEX::ZBEXChartView>);
    return true;
}

QVector<ZChart::Abstract::AChartView*> PFCharts::getChartViews(ZData::EDeviceClasses device_class,
                                                               int count) const
{
    auto built = _chart_views.find(device_class);
    if (built == _chart_views.end()) {
        // An unregistered class yields an empty list and nothing is cached.
        const ViewsMaker make = _makers.value(device_class, nullptr);
        if (!make)
            return {};
        built = _chart_views.insert(device_class, make());
    }
    const QVector<ZChart::Abstract::AChartView*>& views = *built;
    if (views.isEmpty())
        return views;
    // The count is clamped to 1..4: 0 gives one view, 3 gives three, 9 gives all four.
    return views.mid(0, std::max(1, std::min(count, views.size())));
}

} // namespace UI::UIConfig
