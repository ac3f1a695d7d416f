/*
 * Extends the SWR limit page for the SWR line chart: the limit spin box gets a wider range, and
 * grid step and reference rows join Base's grid at row 2. Value changes in the grid spin boxes
 * reach this applyValues, which stores them on the SWR line record before handing on to
 * Base::applyValues, so whatever Base announces already carries them. refreshValues fills the grid
 * rows first, then Base's rows.
 */
#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

class MainWindow;

namespace Controller::Abstract {

// The SWR chart: the limit line, which reaches higher than on the circular charts, then the grid step and
// reference level. Base: the mode's SWR limit-line page.
template <typename Base> class TChartsSWRLinePage : public Base {
public:
    using ChartType = typename Base::ChartType;

    static constexpr AChartsOptionPage::SpinRange LIMIT{1.0, 100.0, 0.5, 3};
    static constexpr AChartsOptionPage::SpinRange SWR_STEP{0.01, 10.0, 1.0, 3};
    static constexpr AChartsOptionPage::SpinRange SWR_REF{1.0, 50.0, 1.0, 3};

    TChartsSWRLinePage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override
    {
        Base::initUi();
        // Set after Base::initUi, which creates the limit spin box; this range replaces any range
        // Base set.
        AChartsOptionPage::setSpinRange(this->_limit_rows.limitSpinBox(), LIMIT);
        _grid_rows.build(this->_layout, 2, false);
        _grid_rows.setRanges(SWR_STEP, SWR_REF);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
        QObject::connect(_grid_rows.stepSpinBox(), changed, this, [this] { applyValues(); });
        QObject::connect(_grid_rows.refSpinBox(), changed, this, [this] { applyValues(); });
    }

    void applyValues() override
    {
        if (auto* config = lineRecord()) {
            config->setGridStep(_grid_rows.stepSpinBox()->value());
            config->setRefLevel(_grid_rows.refSpinBox()->value());
        }
        // Runs even without a line record, so Base still applies its own values.
        Base::applyValues();
    }

    void refreshValues() override
    {
        if (const auto* config = lineRecord())
            _grid_rows.show(config->getGridStep(), config->getRefLevel());
        Base::refreshValues();
    }

    const ZStepRefRows& gridRows() const { return _grid_rows; }

protected:
    void retranslate() override
    {
        Base::retranslate();
        _grid_rows.retranslate();
    }

private:
    auto* lineRecord() const
    {
        auto* config = this->chartConfig();
        // Null without a configuration; applyValues and refreshValues then skip only the grid
        // rows.
        return config ? config->getSWRLineConfig() : nullptr;
    }

    ZStepRefRows _grid_rows;
};

} // namespace Controller::Abstract
