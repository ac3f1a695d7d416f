#pragma once

#include "charts/HX/EHXChartType.h"
#include "core/common/IFactoryMethod.h"

#include <QHash>
#include <functional>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

namespace Config {
struct HXConfigBase;
}

class ZHXChartView;

// Sets up a two-port chart view's value axes per chart type: ranges, tick label formats and titles,
// and the automatic Y range of the chart types whose values have no natural bounds.
class HXChartAxesTransformer : public ZCore::IFactoryMethod {
public:
    explicit HXChartAxesTransformer(ZHXChartView* chart_view);
    ~HXChartAxesTransformer() override;

    void initFactoryMethods() override;

    // A type without an entry changes nothing.
    void applyAxes(quint16 chart_type);
    // Titles of the view's current chart type, in the current language.
    void applyTitles();

    // Y from the smallest finite y of the main series up to its largest, or to 0 when that is higher;
    // a range too narrow to draw is widened around its centre and the tick labels get the decimals that
    // set them apart. A series without finite points keeps the range.
    void autoRangeY();
    // autoRangeY, then the new range goes into the three impedance records.
    void autoRangeImpedance();
    // autoRangeY, then the new range goes into the loss record.
    void autoRangeLoss();

private:
    using Callback = std::function<void()>;

    // X of the frequency charts: [start, stop + points * 1e-9] MHz; left as it is without a scan range.
    void applyFrequencyX();
    void applyLabelFormats(EHXChartType type);
    void setRangeY(double min, double max);
    // Y spread around the reference level: (ticks - 1) grid steps; the record gets the range.
    void applyGridY(double grid_step, double ref_level, Config::HXConfigBase* record);

    void axesCircular();
    void axesPhase();
    void axesLinMag();
    void axesLogMag();
    void axesSWR();
    void axesDTF();
    void axesLoss();
    void axesUnwrapPhase();
    void axesGroupDelay();
    void axesImpedance();

    void titlesPhase();
    void titlesLinMag();
    void titlesLogMag();
    void titlesSWR();
    void titlesDTF();
    void titlesLoss();
    void titlesGroupDelay();
    void titlesImpedance();
    void setTitles(const QString& x_title, const QString& y_title);

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZHXChartView* _chart_view = nullptr;
    QHash<quint16, Callback> _axes;
    QHash<quint16, Callback> _titles;
};

} // namespace ZChart::HX
