#pragma once

#include <QtGlobal>

namespace ZChart::Config {

class ConfigDTFWindow;

// What a chart view reads of its configuration without knowing the mode's records: the chart type, the
// tick counts, the DTF window, the circular charts' zoom and the SWR limit line.
class ChartViewConfig {
public:
    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

    virtual ~ChartViewConfig() = default;

    quint16 getXTicks() const { return x_axis_ticks; }
    quint16 getYTicks() const { return y_axis_ticks; }
    bool getXUseAltTicks() const { return x_axis_use_alt_ticks; }
    void setXUseAltTicks(bool use) { x_axis_use_alt_ticks = use; }
    quint16 getXAltTicks() const { return x_axis_alt_ticks; }
    void setXAltTicks(quint16 ticks) { x_axis_alt_ticks = ticks; }
    bool getYUseAltTicks() const { return y_axis_use_alt_ticks; }
    void setYUseAltTicks(bool use) { y_axis_use_alt_ticks = use; }
    quint16 getYAltTicks() const { return y_axis_alt_ticks; }
    void setYAltTicks(quint16 ticks) { y_axis_alt_ticks = ticks; }

    // Plain store; the view checks the type first.
    quint16 getChartType() const { return chart_type; }
    void setChartType(quint16 type) { chart_type = type; }

    virtual ConfigDTFWindow* dtfWindow() const = 0;
    // The SMITH or POLAR record's zoom; false for other types.
    virtual bool zoomFactorOf(quint16 type, double& zoom) const = 0;
    virtual bool setZoomFactorOf(quint16 type, double zoom) = 0;
    // The SWR, SMITH or POLAR record's limit value while its limit line is on; false otherwise.
    virtual bool limitLineOf(quint16 type, double& value) const = 0;

private:
    quint16 x_axis_ticks = 6;
    quint16 y_axis_ticks = 7;
    bool x_axis_use_alt_ticks = false;
    quint16 x_axis_alt_ticks = 11;
    bool y_axis_use_alt_ticks = false;
    quint16 y_axis_alt_ticks = 13;
    quint16 chart_type = NO_CHART_TYPE;
};

} // namespace ZChart::Config
