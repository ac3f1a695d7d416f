#pragma once

#include "charts/BEX/EBEXChartType.h"
#include "core/common/IComponentSettings.h"

#include <QObject>

namespace ZChart::BEX {

// The chart type of one chart-only view; the view keeps it in the profile.
class ZBEXChartConfig : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    explicit ZBEXChartConfig(QObject* parent = nullptr);

    EBEXChartType getChartType() const { return _chart_type; }
    // Announces nothing.
    void setChartType(EBEXChartType chart_type) { _chart_type = chart_type; }

    // Announces the stored type.
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalConfigChanged(ZChart::BEX::EBEXChartType chart_type);

private:
    EBEXChartType _chart_type = EBEXChartType(0xFFFF); // no type yet
};

} // namespace ZChart::BEX
