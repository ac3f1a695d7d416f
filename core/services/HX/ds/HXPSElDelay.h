#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::HX::DS {

class IHXDataScanState;

// Electrical delay of the data scan's setting: turns the phase by 2 pi f tau.
class HXPSElDelay : public ZData::IPipelineStep<ZData::TScanPoint> {
public:
    // Reads the data scan service of the HX preset.
    HXPSElDelay();
    explicit HXPSElDelay(IHXDataScanState* hx_ds);

    void execute(QVector<ZData::TScanPoint>& data) override;

private:
    IHXDataScanState* _hx_ds;
};

} // namespace ZData::HX::DS
