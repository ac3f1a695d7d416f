#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/abstract/marks/TViewMarkHost.h"

namespace ZChart::HX {

// The two-port chart view as its marks see it.
class HXMarkHost : public Marks::TViewMarkHost<ZHXChartView, ZHXChartConfig, EHXChartType> {
public:
    using TViewMarkHost::TViewMarkHost;
};

} // namespace ZChart::HX
