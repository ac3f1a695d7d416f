#pragma once

#include "charts/abstract/AxisAutoRange.h"
#include "charts/abstract/ChartBuild.h"
#include "core/common/EnumPrinter.h"
#include "core/common/IFactoryMethod.h"
#include "core/common/ZAssert.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <functional>

namespace ZChart::Abstract {

// Sets up a vector mode's chart view's value axes per chart type: ranges, tick label formats and titles,
// and the automatic Y range of the chart types whose values have no natural bounds. ViewT gives the
// configuration, the axes, the live series and the chart type; the enumerations name the chart types the
// vector modes share and the DTF domain and loss scale whose printers give the titles. The mode resolves
// its data scan service in initFactoryMethods, registers the shared entries and adds its own.
template <typename ViewT, typename ChartTypeT, typename DTFDomainT, typename LossTypeT>
class TChartAxesTransformer : public ZCore::IFactoryMethod {
public:
    explicit TChartAxesTransformer(ViewT* chart_view) : _chart_view(chart_view)
    {
        Z_ASSERT((_chart_view) != nullptr);
    }

    // A type without an entry changes nothing.
    void applyAxes(quint16 chart_type)
    {
        if (!isLoaded())
            return;
        const auto entry = _axes.constFind(chart_type);
        if (entry == _axes.constEnd())
            return;
        (*entry)();
        QString x_format;
        QString y_format;
        labelFormats(chart_type, x_format, y_format);
        // The frequency (or distance) ticks with the decimals they need, up to the format's.
        if (!x_format.isEmpty())
            ChartBuild::fitTickLabels(_chart_view->getAxisX(), AxisAutoRange::formatDecimals(x_format));
        if (!y_format.isEmpty())
            _chart_view->getAxisY()->setLabelFormat(y_format);
    }

    // Titles of the view's current chart type, in the current language.
    void applyTitles()
    {
        if (!isLoaded())
            return;
        const auto entry = _titles.constFind(_chart_view->getChartType());
        if (entry != _titles.constEnd())
            (*entry)();
    }

    // Y from the smallest finite y of the live series up to its largest, or to 0 when that is higher;
    // a range too narrow to draw is widened around its centre and the tick labels get the decimals that
    // set them apart. A series without finite points (or without points) keeps the range.
    void autoRangeY()
    {
        if (!_chart_view || !_chart_view->getMainSeries() || !_chart_view->getAxisY())
            return;
        double bottom = 0.0;
        double top = 0.0;
        if (!AxisAutoRange::finiteBoundsY(_chart_view->getMainSeries()->pointsVector(), bottom, top))
            return;
        top = std::max(0.0, top);
        if (!AxisAutoRange::widen(bottom, top))
            return;
        QtCharts::QValueAxis* axis = _chart_view->getAxisY();
        QString x_format;
        QString base_format;
        labelFormats(_chart_view->getChartType(), x_format, base_format);
        const int base_decimals = AxisAutoRange::formatDecimals(base_format);
        const int decimals = AxisAutoRange::fitLabels(bottom, top, axis->tickCount(), base_decimals);
        axis->setLabelFormat(decimals == base_decimals && !base_format.isEmpty()
                                 ? base_format
                                 : QStringLiteral("%.%1f").arg(decimals));
        axis->setRange(bottom, top);
    }

    // autoRangeY, then the new range goes into the three impedance records.
    void autoRangeImpedance()
    {
        autoRangeY();
        if (const auto* config = fittedConfig())
            for (auto* record :
                 {config->getImpAbsConfig(), config->getImpReConfig(), config->getImpImConfig()})
                record->setRange(_chart_view->getAxisY()->min(), _chart_view->getAxisY()->max());
    }

    // autoRangeY, then the new range goes into the loss record.
    void autoRangeLoss()
    {
        autoRangeY();
        if (const auto* config = fittedConfig())
            config->getLossConfig()->setRange(_chart_view->getAxisY()->min(), _chart_view->getAxisY()->max());
    }

protected:
    using Callback = std::function<void()>;

    // printf-style tick label formats of a chart type's axes; an empty one keeps the axis's format.
    virtual void labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const = 0;
    // Plot-area size over the side of the drawn Smith or polar background.
    virtual QSizeF circularScale() const = 0;

    template <typename Derived> static Callback bind(Derived* self, void (Derived::*method)())
    {
        return Callback([self, method] { (self->*method)(); });
    }

    // The entries of the chart types the vector modes share; the frequency axis follows the data scan's
    // range.
    void registerShared(const ZData::Abstract::ASweepDataScan* data_scan)
    {
        using T = ChartTypeT;
        using Self = TChartAxesTransformer;
        _data_scan = data_scan;
        _axes.clear();
        _axes.insert(quint16(T::LOG_MAG), bind<Self>(this, &Self::axesLogMag));
        _axes.insert(quint16(T::LIN_MAG), bind<Self>(this, &Self::axesLinMag));
        _axes.insert(quint16(T::PHASE), bind<Self>(this, &Self::axesPhase));
        _axes.insert(quint16(T::SWR), bind<Self>(this, &Self::axesSWR));
        _axes.insert(quint16(T::SMITH), bind<Self>(this, &Self::axesCircular));
        _axes.insert(quint16(T::POLAR), _axes.value(quint16(T::SMITH)));
        _axes.insert(quint16(T::LOSS), bind<Self>(this, &Self::axesLoss));
        _axes.insert(quint16(T::DTF), bind<Self>(this, &Self::axesDTF));
        _axes.insert(quint16(T::IMP_ABS), bind<Self>(this, &Self::axesImpedance));
        _axes.insert(quint16(T::IMP_RE), _axes.value(quint16(T::IMP_ABS)));
        _axes.insert(quint16(T::IMP_IM), _axes.value(quint16(T::IMP_ABS)));

        _titles.clear();
        _titles.insert(quint16(T::LOG_MAG), bind<Self>(this, &Self::titlesLogMag));
        _titles.insert(quint16(T::LIN_MAG), bind<Self>(this, &Self::titlesLinMag));
        _titles.insert(quint16(T::PHASE), bind<Self>(this, &Self::titlesPhase));
        _titles.insert(quint16(T::SWR), bind<Self>(this, &Self::titlesSWR));
        _titles.insert(quint16(T::LOSS), bind<Self>(this, &Self::titlesLoss));
        _titles.insert(quint16(T::DTF), bind<Self>(this, &Self::titlesDTF));
        _titles.insert(quint16(T::IMP_ABS), bind<Self>(this, &Self::titlesImpedance));
        _titles.insert(quint16(T::IMP_RE), _titles.value(quint16(T::IMP_ABS)));
        _titles.insert(quint16(T::IMP_IM), _titles.value(quint16(T::IMP_ABS)));
    }

    static QString titled(const QString& quantity, const QString& unit)
    {
        return QStringLiteral("%1 (%2)").arg(quantity, unit);
    }
    static const ZCore::LM::TranslateRegistry& axisTexts()
    {
        return ZCore::LM::TranslateRegistry::instance();
    }
    static QString frequencyTitle()
    {
        return titled(axisTexts().axis_title_frequency, axisTexts().units_mega_hertz);
    }

    // X of the frequency charts: [start, stop + points * 1e-9] MHz; left as it is without a scan range.
    void applyFrequencyX()
    {
        const ZData::DS::ARangeSliced* range = _data_scan ? _data_scan->getRangeSliced() : nullptr;
        if (!range)
            return;
        _chart_view->getAxisX()->setRange(range->getStartFreq().mhz(),
                                          range->getStopFreq().mhz() + range->getPoints() * POINT_OFFSET_MHZ);
    }
    void setRangeY(double min, double max) { _chart_view->getAxisY()->setRange(min, max); }
    // Y spread around the reference level: (ticks - 1) grid steps; the record gets the range.
    template <typename Record> void applyGridY(double grid_step, double ref_level, Record* record)
    {
        const double half = (_chart_view->getConfig()->getYTicks() - 1) * grid_step * 0.5;
        applyFrequencyX();
        setRangeY(ref_level - half, ref_level + half);
        record->setRange(ref_level - half, ref_level + half);
    }
    void setTitles(const QString& x_title, const QString& y_title)
    {
        _chart_view->getAxisX()->setTitleText(x_title);
        _chart_view->getAxisY()->setTitleText(y_title);
    }

    void axesCircular()
    {
        const QSizeF scale = circularScale();
        _chart_view->getAxisX()->setRange(-scale.width(), scale.width());
        setRangeY(-scale.height(), scale.height());
    }
    void axesPhase()
    {
        auto* config = _chart_view->getConfig()->getPhaseConfig();
        applyGridY(config->getGridStep(), config->getRefLevel(), config);
    }
    void axesLinMag()
    {
        auto* config = _chart_view->getConfig()->getLinMagConfig();
        applyGridY(config->getGridStepValue(), config->getRefLevel(), config);
    }
    void axesLogMag()
    {
        auto* config = _chart_view->getConfig()->getLogMagConfig();
        applyGridY(config->getGridStepValue(), config->getRefLevel(), config);
    }
    void axesSWR()
    {
        auto* config = _chart_view->getConfig()->getSWRLineConfig();
        // The axis never starts below SWR 1: a reference level too low for the span moves up to the middle.
        const double span = (_chart_view->getConfig()->getYTicks() - 1) * config->getGridStep();
        const double low = std::max(1.0, config->getRefLevel() - span * 0.5);
        applyFrequencyX();
        setRangeY(low, low + span);
        config->setRange(low, low + span);
        config->setRefLevel(low + span * 0.5);
    }
    void axesDTF()
    {
        auto* config = _chart_view->getConfig()->getDTFConfig();
        _chart_view->getAxisX()->setRange(config->getStart(), config->getStart() + config->getSpan());
        setRangeY(DTF_Y_MIN, DTF_Y_MAX);
        config->setRange(DTF_Y_MIN, DTF_Y_MAX);
    }
    void axesLoss()
    {
        applyFrequencyX();
        setRangeY(LOSS_Y_MIN, LOSS_Y_MAX);
        _chart_view->getConfig()->getLossConfig()->setRange(LOSS_Y_MIN, LOSS_Y_MAX);
    }
    void axesImpedance()
    {
        applyFrequencyX();
        setRangeY(-IMPEDANCE_Y, IMPEDANCE_Y);
        const auto* config = _chart_view->getConfig();
        for (auto* record : {config->getImpAbsConfig(), config->getImpReConfig(), config->getImpImConfig()})
            record->setRange(-IMPEDANCE_Y, IMPEDANCE_Y);
    }

    void titlesPhase()
    {
        setTitles(frequencyTitle(), titled(axisTexts().axis_title_angle, axisTexts().units_degree));
    }
    void titlesLinMag() { setTitles(frequencyTitle(), axisTexts().axis_title_magnitude); }
    void titlesLogMag()
    {
        setTitles(frequencyTitle(), titled(axisTexts().axis_title_level, axisTexts().units_decibel));
    }
    void titlesSWR() { setTitles(frequencyTitle(), axisTexts().axis_title_swr); }
    void titlesDTF()
    {
        const auto domain = DTFDomainT(_chart_view->getConfig()->getDTFConfig()->getDomain());
        setTitles(titled(EnumPrinter::toString(domain), EnumPrinter::toUnits(domain)),
                  titled(axisTexts().axis_title_level, axisTexts().units_decibel));
    }
    void titlesLoss()
    {
        const auto loss_type = LossTypeT(_chart_view->getConfig()->getLossConfig()->getDomain());
        setTitles(frequencyTitle(), titled(axisTexts().axis_title_level, EnumPrinter::toUnits(loss_type)));
    }
    // |Z|, R and X of the impedance all read R (Ohm).
    void titlesImpedance()
    {
        setTitles(frequencyTitle(), titled(axisTexts().axis_title_resistance_short, axisTexts().units_ohm));
    }

    ViewT* _chart_view = nullptr;
    QHash<quint16, Callback> _axes;
    QHash<quint16, Callback> _titles;

private:
    // X offset per point index that keeps points of equal frequency apart on the MHz axis.
    static constexpr double POINT_OFFSET_MHZ = 1e-9;
    static constexpr double DTF_Y_MIN = -95.0;
    static constexpr double DTF_Y_MAX = 5.0;
    static constexpr double LOSS_Y_MIN = -1.0;
    static constexpr double LOSS_Y_MAX = 0.0;
    static constexpr double IMPEDANCE_Y = 100.0;

    // The entries work on the view's axes and configuration, which exist only while it is loaded.
    bool isLoaded() const
    {
        return _chart_view && _chart_view->getConfig() && _chart_view->getAxisX() && _chart_view->getAxisY();
    }
    // The configuration after an automatic range, when there is one and an axis to read it from.
    auto* fittedConfig() const
    {
        return _chart_view && _chart_view->getAxisY() ? _chart_view->getConfig() : nullptr;
    }

    const ZData::Abstract::ASweepDataScan* _data_scan = nullptr;
};

} // namespace ZChart::Abstract
