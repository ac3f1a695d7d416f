#pragma once

#include <QString>
#include <QtGlobal>

namespace ZCore {
class ZSettings;
}

namespace ZChart::Config {
class ChartViewConfig;
}

// Keys of a chart view in its corner's group of "Charts": "chart_type" and, for the sweep views of the
// vector modes, the alternative tick counts of both axes and whether they are used.
namespace ZChart::Abstract::ChartViewKeys {

// The configuration's tick keys, or their defaults without a configuration.
void writeTicks(ZCore::ZSettings& settings, const Config::ChartViewConfig* config);

// The alternative tick counts go into the configuration (a refused value as its default); whether the
// view uses them is handed back for the view to apply.
struct TUseAltTicks {
    bool x = false;
    bool y = false;
};
TUseAltTicks readTicks(const ZCore::ZSettings& settings, Config::ChartViewConfig& config);

void writeChartType(ZCore::ZSettings& settings, quint16 type);
// A decimal u16 of the profile, or the fallback for anything else.
quint16 readChartType(const ZCore::ZSettings& settings, quint16 fallback);

} // namespace ZChart::Abstract::ChartViewKeys
