/*
 * Edits the phase chart's grid step and reference level, in degrees, on the record the chart
 * configuration returns from getPhaseConfig. initUi lays out the two spin box rows in a grid of
 * its own, and loadConnections sends each value change to applyValues. refreshValues copies the
 * record back into the rows. applyValues and refreshValues do nothing while there is no
 * configuration or phase record.
 */
#pragma once

#include "core/managers/TranslateRegistry.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

class MainWindow;

namespace Controller::Abstract {

// Grid step and reference level of the phase chart, in degrees. Base: the mode's option page (chart type
// and configuration).
template <typename Base> class TChartsPhasePage : public Base {
public:
    using ChartType = typename Base::ChartType;

    static constexpr AChartsOptionPage::SpinRange STEP{1.0, 90.0, 5.0, 0};
    static constexpr AChartsOptionPage::SpinRange REF{-180.0, 180.0, 5.0, 0};

    TChartsPhasePage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override
    {
        QGridLayout* layout = AChartsOptionPage::createGridLayout();
        _rows.build(layout, 0, true);
        _rows.setRanges(STEP, REF);
        AChartsOptionPage::matchWidths(_rows.stepSpinBox(), _rows.refSpinBox());
        this->setLayout(layout);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
        // Either spin box writes both values, so one change stores the pair the rows show.
        QObject::connect(_rows.stepSpinBox(), changed, this, [this] { applyValues(); });
        QObject::connect(_rows.refSpinBox(), changed, this, [this] { applyValues(); });
    }

    void applyValues() override
    {
        auto* config = phaseConfig();
        if (!config)
            return;
        config->setGridStep(_rows.stepSpinBox()->value());
        config->setRefLevel(_rows.refSpinBox()->value());
        // Announced only once both values are stored, so listeners read the new step and level
        // together.
        emit this->chartConfig()->signalConfigChanged(ChartType::PHASE);
    }

    void refreshValues() override
    {
        if (const auto* config = phaseConfig())
            _rows.show(config->getGridStep(), config->getRefLevel());
    }

    const ZStepRefRows& rows() const { return _rows; }

protected:
    void retranslate() override
    {
        _rows.retranslate();
        // The units come from the registry's degree text, so they follow a language switch along
        // with the row labels.
        _rows.setUnits(ZCore::LM::TranslateRegistry::instance().units_degree, true);
    }

private:
    auto* phaseConfig() const
    {
        auto* config = this->chartConfig();
        // Null without a configuration, so callers test one pointer.
        return config ? config->getPhaseConfig() : nullptr;
    }

    ZStepRefRows _rows;
};

} // namespace Controller::Abstract
