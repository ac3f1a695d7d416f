#pragma once

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/IKMOChartHost.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/abstract/TChartAxesTransformer.h"

namespace ZChart::KMO {

// Sets up a spectrum chart view's value axes: frequency in MHz on X, power on Y, or S21 while the
// tracking generator tracks. The spectrum has no DTF domain and no loss scale.
class KMOChartAxesTransformer
    : public Abstract::TChartAxesTransformer<IKMOChartHost, EKMOChartType, void, void> {
public:
    // The tracking generator's mode whose Y axis shows S21.
    static constexpr quint8 GENERATOR_MODE_TRACKING = 2;

    explicit KMOChartAxesTransformer(IKMOChartHost* chart_view);
    ~KMOChartAxesTransformer() override;

    void initFactoryMethods() override;

    // Range and label formats of the view's chart type; a type without an entry changes nothing.
    void updateAxes();
    // Titles of the view's chart type in the current language.
    void updateAxesTitles() { applyTitles(); }

protected:
    void labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const override;
    QSizeF circularScale() const override { return QSizeF(); }

private:
    void axesSpectrum();
    void titlesSpectrum();
    // Whether the tracking generator tracks; a view without a generator does not.
    bool isTracking() const;
    // A view without its calibration service counts as uncalibrated, after the assertion.
    void assertCalibration() const;
};

} // namespace ZChart::KMO
