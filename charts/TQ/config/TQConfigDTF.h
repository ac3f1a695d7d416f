#pragma once

#include "charts/TQ/config/TQConfigBase.h"
#include "charts/abstract/config/ConfigDTFWindow.h"
#include "core/common/IComponentSettings.h"

namespace ZData::TQ {
class STQDataScan;
}

namespace ZChart::TQ::Config {

// Window of the reflectometer's distance-to-fault chart over the reflectometer data scan's range; the
// longest time is the N points over twice the span.
struct TQConfigDTF : public TQConfigBase,
                     public ZChart::Config::ConfigDTFWindow,
                     public ZCore::IComponentSettings {
    explicit TQConfigDTF(const QString& group_name);

    void saveSettings(ZCore::ZSettings* settings) override { saveWindow(settings, name); }
    void restoreSettings(ZCore::ZSettings* settings) override { restoreWindow(settings, name); }

    ZData::TQ::STQDataScan* _tq_ds = nullptr;

protected:
    const ZData::DS::ARangeSliced* scanRange() const override;
};

} // namespace ZChart::TQ::Config
