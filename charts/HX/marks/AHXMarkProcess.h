#pragma once

#include "charts/abstract/marks/AMarkProcess.h"

namespace ZChart::HX {

class HXDataMarkProcessor;
class ZHXChartView;
class ZHXMark;

// The texts of a two-port mark (value, delta, label) and a delta mark's offset from the reference.
class AHXMarkProcess : public Marks::AMarkProcess {
public:
    explicit AHXMarkProcess(ZHXMark* target_mark);
    ~AHXMarkProcess() override;

protected:
    ZHXChartView* _chart_view = nullptr;
    HXDataMarkProcessor* _mark_processor = nullptr;
};

} // namespace ZChart::HX
