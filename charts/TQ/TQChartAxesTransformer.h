#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ITQChartHost.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/abstract/TChartAxesTransformer.h"

namespace ZData::TQ {
class STQDataScan;
}

namespace ZChart::TQ {

// Sets up a reflectometer chart view's value axes per chart type: ranges, tick label formats and titles;
// the range it chooses goes into the chart type's record, which the conversions clamp against. Fits the
// Y axis of the loss and impedance charts to the live sweep.
class TQChartAxesTransformer
    : public Abstract::TChartAxesTransformer<ITQChartHost, ETQChartType, ETQDTFDomain, ETQLossType> {
public:
    explicit TQChartAxesTransformer(ITQChartHost* chart_view);
    ~TQChartAxesTransformer() override;

    void initFactoryMethods() override;

    // A type without an entry changes nothing.
    void setupAxes(ETQChartType chart_type) { applyAxes(quint16(chart_type)); }
    // Titles of the view's current chart type in the current language; SMITH and POLAR keep theirs.
    void updateAxisTitles() { applyTitles(); }

protected:
    void labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const override;
    QSizeF circularScale() const override;

private:
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
};

} // namespace ZChart::TQ
