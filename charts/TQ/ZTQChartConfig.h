#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/config/TQConfigBase.h"
#include "charts/TQ/config/TQConfigDTF.h"
#include "charts/TQ/config/TQConfigGridStep.h"
#include "charts/TQ/config/TQConfigLoss.h"
#include "charts/TQ/config/TQConfigPhase.h"
#include "charts/TQ/config/TQConfigSWR.h"
#include "charts/TQ/config/TQConfigSWRCircular.h"
#include "charts/TQ/config/TQConfigSWRLine.h"
#include "charts/abstract/config/TChartConfig.h"
#include "core/common/IComponentSettings.h"

#include <QMetaType>
#include <QObject>
#include <QVector>

namespace ZChart::TQ {

namespace Config {
using TQConfigRecords =
    ZChart::Config::ConfigRecords<TQConfigBase, TQConfigDTF, TQConfigGridStep, TQConfigLoss, TQConfigPhase,
                                  TQConfigSWR, TQConfigSWRCircular, TQConfigSWRLine>;
} // namespace Config

// What one reflectometer chart view shows. Also says which chart types the mode offers and which mark
// types a chart type offers.
class ZTQChartConfig : public QObject,
                       public ZCore::IComponentSettings,
                       public ZChart::Config::TChartConfig<ETQChartType, Config::TQConfigRecords> {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    ZTQChartConfig();
    ~ZTQChartConfig() override;

    // Every chart type in ascending order, whatever the instrument; the first (SMITH) is the fallback.
    static std::vector<ETQChartType> getChartTypes();
    // Every list starts with TRACE; empty, with an assertion warning, for a value that is no chart type.
    static QVector<ETQMarkType> getMarkTypes(quint16 type);

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalConfigChanged(ZChart::TQ::ETQChartType chart_type);
};

} // namespace ZChart::TQ

Q_DECLARE_METATYPE(ZChart::TQ::ETQChartType)
