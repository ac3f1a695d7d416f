/*
 * Holds one view's chart type and announces it on restoreSettings, ignoring the settings passed.
 */
#include "charts/BEX/ZBEXChartConfig.h"

namespace ZChart::BEX {

ZBEXChartConfig::ZBEXChartConfig(QObject* parent) : QObject(parent) {}

void ZBEXChartConfig::restoreSettings(ZCore::ZSettings* settings)
{
    (void)settings;
    emit signalConfigChanged(_chart_type);
}

} // namespace ZChart::BEX
