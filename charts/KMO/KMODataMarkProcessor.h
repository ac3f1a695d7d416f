#pragma once

#include "core/common/IFactoryMethod.h"

namespace ZChart::KMO {

class ZKMOChartView;

// The value texts of the marks on a spectrum chart view, by mark type. For now its table is empty.
class KMODataMarkProcessor : public ZCore::IFactoryMethod {
public:
    explicit KMODataMarkProcessor(ZKMOChartView* chart_view);
    ~KMODataMarkProcessor() override;

    void initFactoryMethods() override {}

private:
    ZKMOChartView* _chart_view;
};

} // namespace ZChart::KMO
