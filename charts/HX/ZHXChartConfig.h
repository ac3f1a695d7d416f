#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/config/HXConfigBase.h"
#include "charts/HX/config/HXConfigDTF.h"
#include "charts/HX/config/HXConfigGridStep.h"
#include "charts/HX/config/HXConfigLoss.h"
#include "charts/HX/config/HXConfigPhase.h"
#include "charts/HX/config/HXConfigSWR.h"
#include "charts/HX/config/HXConfigSWRCircular.h"
#include "charts/HX/config/HXConfigSWRLine.h"
#include "core/common/IComponentSettings.h"

#include <QMetaType>
#include <QObject>
#include <QVector>
#include <memory>
#include <vector>

namespace ZChart::HX {

// What one two-port chart view shows: the chart type, the axis tick counts and one record per chart
// type with what the user tunes for it. Also says which chart types a scan channel offers and which
// mark types a chart type offers.
class ZHXChartConfig : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

    ZHXChartConfig();
    ~ZHXChartConfig() override;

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

    // Plain store; the view checks the type against its channel first.
    quint16 getChartType() const { return chart_type; }
    void setChartType(quint16 type) { chart_type = type; }

    Config::HXConfigDTF* getDTFConfig() const { return _dtf.get(); }
    Config::HXConfigGridStep* getLogMagConfig() const { return _log_mag.get(); }
    Config::HXConfigGridStep* getLinMagConfig() const { return _lin_mag.get(); }
    Config::HXConfigLoss* getLossConfig() const { return _loss.get(); }
    // The record of the PHASE chart type.
    Config::HXConfigPhase* getPhaseConfig() const { return _lin_phase.get(); }
    Config::HXConfigBase* getImpAbsConfig() const { return _imp_abs.get(); }
    Config::HXConfigBase* getImpReConfig() const { return _imp_re.get(); }
    Config::HXConfigBase* getImpImConfig() const { return _imp_im.get(); }
    // LIN_MAG or LOG_MAG; null with an assertion warning for other types.
    Config::HXConfigGridStep* getGridStepConfig(quint16 type) const;
    // SMITH or POLAR; null with an assertion warning for other types.
    Config::HXConfigSWRCircular* getSWRCircularConfig(quint16 type) const;
    // SMITH, POLAR or SWR; null with an assertion warning for other types.
    Config::HXConfigSWR* getSWRConfig(quint16 type) const;

    // Channel 0 and 1 give the S11 list, 2 and above the S21 list, in the order the charts page offers them.
    static std::vector<EHXChartType> getChartTypes(quint16 scan_channel);
    // Empty, with an assertion warning, for a type without marks.
    static QVector<EHXMarkType> getMarkTypes(quint16 type);

    // The records' settings, inside the group the view has opened; the impedance records are not kept.
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalConfigChanged(ZChart::HX::EHXChartType chart_type);

private:
    // The saved records, in the order they are written and read.
    std::vector<ZCore::IComponentSettings*> savedRecords() const;

    quint16 x_axis_ticks = 6;
    quint16 y_axis_ticks = 7;
    bool x_axis_use_alt_ticks = false;
    quint16 x_axis_alt_ticks = 11;
    bool y_axis_use_alt_ticks = false;
    quint16 y_axis_alt_ticks = 13;
    quint16 chart_type = NO_CHART_TYPE;

    std::unique_ptr<Config::HXConfigDTF> _dtf;
    std::unique_ptr<Config::HXConfigGridStep> _log_mag;
    std::unique_ptr<Config::HXConfigGridStep> _lin_mag;
    std::unique_ptr<Config::HXConfigLoss> _loss;
    std::unique_ptr<Config::HXConfigSWRCircular> _smith;
    std::unique_ptr<Config::HXConfigSWRCircular> _polar;
    std::unique_ptr<Config::HXConfigSWRLine> _swr;
    std::unique_ptr<Config::HXConfigPhase> _lin_phase;
    std::unique_ptr<Config::HXConfigBase> _imp_abs;
    std::unique_ptr<Config::HXConfigBase> _imp_re;
    std::unique_ptr<Config::HXConfigBase> _imp_im;
};

} // namespace ZChart::HX

Q_DECLARE_METATYPE(ZChart::HX::EHXChartType)
