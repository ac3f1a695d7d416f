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
#include "charts/abstract/config/TChartConfig.h"
#include "core/common/IComponentSettings.h"

#include <QMetaType>
#include <QObject>
#include <QVector>
#include <vector>

namespace ZChart::HX {

namespace Config {
using HXConfigRecords =
    ZChart::Config::ConfigRecords<HXConfigBase, HXConfigDTF, HXConfigGridStep, HXConfigLoss, HXConfigPhase,
                                  HXConfigSWR, HXConfigSWRCircular, HXConfigSWRLine>;
} // namespace Config

// What one two-port chart view shows. Also says which chart types a scan channel offers and which mark
// types a chart type offers.
class ZHXChartConfig : public QObject,
                       public ZCore::IComponentSettings,
                       public ZChart::Config::TChartConfig<EHXChartType, Config::HXConfigRecords> {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    ZHXChartConfig();
    ~ZHXChartConfig() override;

    // Channel 0 and 1 give the S11 list, 2 and above the S21 list, in the order the charts page offers them.
    static std::vector<EHXChartType> getChartTypes(quint16 scan_channel);
    // Empty, with an assertion warning, for a type without marks.
    static QVector<EHXMarkType> getMarkTypes(quint16 type);

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalConfigChanged(ZChart::HX::EHXChartType chart_type);
};

} // namespace ZChart::HX

Q_DECLARE_METATYPE(ZChart::HX::EHXChartType)
