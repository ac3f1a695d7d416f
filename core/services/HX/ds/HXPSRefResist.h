#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::HX::DS {

class IHXDataScanState;

// Renormalises the values from 50 ohms to the data scan's reference resistance.
class HXPSRefResist : public ZData::IPipelineStep<ZData::TScanPoint> {
public:
    // Reads the data scan service of the HX preset.
    HXPSRefResist();
    explicit HXPSRefResist(IHXDataScanState* hx_ds);

    void execute(QVector<ZData::TScanPoint>& data) override;

private:
    IHXDataScanState* _hx_ds;
};

} // namespace ZData::HX::DS
