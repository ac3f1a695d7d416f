#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "charts/abstract/config/ConfigDTFWindow.h"
#include "core/common/IComponentSettings.h"

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX::Config {

// Window of the two-port distance-to-fault chart over the two-port data scan's range. N points are N - 1
// steps apart: the transform's bins are 1 / (M * step) of round trip apart, and M bins cover (N - 1) / span.
struct HXConfigDTF : public HXConfigBase,
                     public ZChart::Config::ConfigDTFWindow,
                     public ZCore::IComponentSettings {
    explicit HXConfigDTF(const QString& group_name);

    void saveSettings(ZCore::ZSettings* settings) override { saveWindow(settings, name); }
    void restoreSettings(ZCore::ZSettings* settings) override { restoreWindow(settings, name); }

    void resetToFullRange() { resetToRange(); }

    ZData::HX::SHXDataScan* _hx_ds = nullptr;

protected:
    const ZData::DS::ARangeSliced* scanRange() const override;
};

} // namespace ZChart::HX::Config
