#pragma once

#include "charts/abstract/marks/AMarkProcess.h"

namespace ZChart::KMO {

class KMODataMarkProcessor;
class ZKMOChartView;
class ZKMOMark;

// The texts of a spectrum mark (value, delta, label) and a delta mark's offset from the reference.
class AKMOMarkProcess : public Marks::AMarkProcess {
public:
    explicit AKMOMarkProcess(ZKMOMark* target_mark);
    ~AKMOMarkProcess() override;

protected:
    ZKMOChartView* _chart_view = nullptr;
    KMODataMarkProcessor* _mark_processor = nullptr;
};

} // namespace ZChart::KMO
