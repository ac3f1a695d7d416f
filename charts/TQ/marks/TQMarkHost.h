#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/TQDataMarkProcessor.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/abstract/marks/TViewMarkHost.h"

namespace ZChart::TQ {

// The reflectometer chart view as its marks see it.
class TQMarkHost : public Marks::TViewMarkHost<ZTQChartView, ZTQChartConfig, ETQChartType> {
public:
    using TViewMarkHost::TViewMarkHost;
};

} // namespace ZChart::TQ
