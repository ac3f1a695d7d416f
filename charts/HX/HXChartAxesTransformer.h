#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/abstract/TChartAxesTransformer.h"

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

// Sets up a two-port chart view's value axes per chart type: ranges, tick label formats and titles,
// and the automatic Y range of the chart types whose values have no natural bounds.
class HXChartAxesTransformer
    : public Abstract::TChartAxesTransformer<ZHXChartView, EHXChartType, EHXDTFDomain, EHXLossType> {
public:
    explicit HXChartAxesTransformer(ZHXChartView* chart_view);
    ~HXChartAxesTransformer() override;

    void initFactoryMethods() override;

protected:
    void labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const override;
    QSizeF circularScale() const override;

private:
    void axesUnwrapPhase();
    void axesGroupDelay();
    void titlesGroupDelay();

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
};

} // namespace ZChart::HX
