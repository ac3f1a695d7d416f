#pragma once

#include "charts/abstract/marks/AMarkMove.h"

namespace ZChart::KMO {

class ZKMOChartView;
class ZKMOMark;

// Where on its data a spectrum mark sits (a point index), how it moves and whether it shows.
class AKMOMarkMove : public Marks::AMarkMove {
public:
    explicit AKMOMarkMove(ZKMOMark* target_mark);
    ~AKMOMarkMove() override;

protected:
    ZKMOChartView* _chart_view = nullptr;
};

} // namespace ZChart::KMO
