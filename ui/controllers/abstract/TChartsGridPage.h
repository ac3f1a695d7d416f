/*
 * Edits the grid step and reference level that the bound view's configuration keeps for the chart
 * type given by setChartType. Every change of either spin box writes both values to that record
 * and announces the change, and refreshValues copies the record back into the rows. Until
 * setChartType names LIN_MAG or LOG_MAG, there is no record and the page edits nothing.
 */
#pragma once

#include "core/managers/TranslateRegistry.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <cmath>
#include <type_traits>

class MainWindow;

namespace Controller::Abstract {

// Grid step and reference level of the linear (LIN_MAG) or logarithmic (LOG_MAG) magnitude chart. The
// linear step is kept in thousandths. Base: the mode's option page (chart type, configuration and the
// range of its LOG_MAG step, logMagStepRange).
template <typename Base> class TChartsGridPage : public Base {
public:
    using ChartType = typename Base::ChartType;
    using SpinRange = AChartsOptionPage::SpinRange;

    // Scales the displayed linear step to the stored one: 0.1 in the spin box is stored as 100.
    static constexpr double LIN_MAG_STEP_SCALE = 1000.0;
    static constexpr SpinRange LIN_MAG_STEP{0.01, 1.0, 0.1, 2};
    static constexpr SpinRange LIN_MAG_REF{-0.2, 1.0, 0.05, 2};
    static constexpr SpinRange LOG_MAG_REF{-100.0, 20.0, 5.0, 2};
    static constexpr int REF_DECIMALS = 2;

    TChartsGridPage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override
    {
        QGridLayout* layout = AChartsOptionPage::createGridLayout();
        _rows.build(layout, 0, true);
        _rows.refSpinBox()->setDecimals(REF_DECIMALS);
        this->setLayout(layout);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        // Both boxes call applyValues, so a change in either stores the step and the reference
        // level together.
        const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
        QObject::connect(_rows.stepSpinBox(), changed, this, [this] { applyValues(); });
        QObject::connect(_rows.refSpinBox(), changed, this, [this] { applyValues(); });
    }

    void applyValues() override
    {
        // Null without a bound view or before a magnitude chart type is set, so value changes in
        // that state store nothing.
        auto* config = record();
        if (!config)
            return;
        using Step = decltype(config->grid_step);
        // A LOG_MAG step is stored unscaled; only LIN_MAG is multiplied by LIN_MAG_STEP_SCALE.
        const double step = _rows.stepSpinBox()->value() * (isLinMag() ? LIN_MAG_STEP_SCALE : 1.0);
        // An integer step is rounded: 0.29 scaled is 289.99..., not 289.
        if constexpr (std::is_integral_v<Step>)
            config->setGridStep(Step(std::lround(step)));
        else
            config->setGridStep(Step(step));
        config->setRefLevel(_rows.refSpinBox()->value());
        // chartConfig is non-null here, because record came from it; the signal names the chart
        // type whose record changed.
        emit this->chartConfig()->signalConfigChanged(ChartType(_chart_type));
    }

    void refreshValues() override
    {
        if (const auto* config = record())
            _rows.show(config->getGridStepValue(), config->getRefLevel());
    }

    // Once, after initFactoryMethods: the record edited, the ranges and the unit labels.
    void setChartType(quint16 chart_type)
    {
        // The field is signed so that its initial -1 matches neither magnitude type until this
        // call.
        _chart_type = qint16(chart_type);
        updateUnitLabels();
        if (isLinMag()) {
            _rows.setRanges(LIN_MAG_STEP, LIN_MAG_REF);
            // Only the LIN_MAG rows have their two spin box widths matched.
            AChartsOptionPage::matchWidths(_rows.stepSpinBox(), _rows.refSpinBox());
        } else if (isLogMag()) {
            // The LOG_MAG step range comes from the mode's page, while its reference range comes
            // from this class.
            _rows.setRanges(Base::logMagStepRange(), LOG_MAG_REF);
        }
    }
    qint16 chartType() const { return _chart_type; }

    const ZStepRefRows& rows() const { return _rows; }

protected:
    void retranslate() override
    {
        updateUnitLabels();
        _rows.retranslate();
    }

private:
    bool isLinMag() const { return _chart_type == qint16(ChartType::LIN_MAG); }
    bool isLogMag() const { return _chart_type == qint16(ChartType::LOG_MAG); }

    void updateUnitLabels()
    {
        // LOG_MAG shows decibels as its unit; LIN_MAG and any other type show no unit text.
        if (isLogMag())
            _rows.setUnits(ZCore::LM::TranslateRegistry::instance().units_decibel, true);
        else
            _rows.setUnits(QString(), !isLinMag());
    }

    auto* record() const
    {
        auto* config = this->chartConfig();
        // Other chart types have no grid record here, so apply and refresh return without effect
        // for them.
        const bool has_record = isLinMag() || isLogMag();
        return config && has_record ? config->getGridStepConfig(quint16(_chart_type)) : nullptr;
    }

    qint16 _chart_type = -1;
    ZStepRefRows _rows;
};

} // namespace Controller::Abstract
