#pragma once

#include "charts/abstract/AChartView.h"

namespace ZChart::NullImpl {

// Empty view that fills the chart cluster when no device class is active: the chart that
// QChartView creates, with the selection frame and the theme colours, and no data connections.
class ZNullChartView : public Abstract::AChartView {
    Q_OBJECT

public:
    explicit ZNullChartView(QWidget* parent = nullptr);

    void setChartArrange(qint32 corner) override;
    qint32 getChartArrange() const override;
};

} // namespace ZChart::NullImpl
