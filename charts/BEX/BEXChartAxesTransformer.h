#pragma once

#include "core/common/IFactoryMethod.h"

#include <QHash>
#include <functional>

namespace ZChart::BEX {

class ZBEXChartView;

// Sets the label formats, ranges and titles of a chart-only view's axes for its chart type.
class BEXChartAxesTransformer : public ZCore::IFactoryMethod {
public:
    explicit BEXChartAxesTransformer(ZBEXChartView* chart_view);

    void initFactoryMethods() override;

    // Both look the view's current type up; a type without an entry changes nothing.
    void setupAxesFormat();
    void setupAxesTitles();

private:
    ZBEXChartView* _chart_view;
    QHash<int, std::function<void()>> _axes_format_callbacks;
    QHash<int, std::function<void()>> _axes_titles_callbacks;
};

} // namespace ZChart::BEX
