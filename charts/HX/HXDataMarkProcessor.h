#pragma once

#include "charts/abstract/marks/ADataMarkProcessor.h"

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

class ZHXChartView;

// The text a mark shows when it has no data.
using Marks::markNoDataText;

// What a mark on a two-port chart reports of the point under it (values by mark type) and the lines
// of its label. Adds the unwrapped phase and group delay charts and guards the impedance near |S| = 1.
class HXDataMarkProcessor : public Marks::ADataMarkProcessor {
public:
    explicit HXDataMarkProcessor(ZHXChartView* chart_view);
    ~HXDataMarkProcessor() override;

    void initFactoryMethods() override;

    // [R, X, f]; zeros with a warning for bad input or a non-finite result.
    QVector<float> dataImpedance(const ZData::TScanPoint& point) const override;

protected:
    quint16 chartType() const override;
    float refResistance() const override;
    std::optional<QString> lossUnits() const override;
    std::optional<std::pair<QString, QString>> dtfDomainTexts() const override;
    QVector<float> dataAutoOther(quint16 chart_type, const ZData::TScanPoint& point) const override;
    QString textAutoOther(quint16 chart_type, const QVector<float>& values, const QPointF& point,
                          bool with_sign) const override;

private:
    ZHXChartView* _chart_view = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
};

} // namespace ZChart::HX
