/*
 * Builds a title row and two value rows, step and reference level, starting at a caller-chosen
 * grid row, with unit labels only when asked. build must come before every other call, because
 * they dereference the labels and spin boxes it creates. setRanges and show change the spin boxes
 * with their signals blocked, and setUnits touches only the unit labels that exist.
 */
#include "ui/controllers/abstract/ZStepRefRows.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Controller::Abstract {

void ZStepRefRows::build(QGridLayout* grid, int first_row, bool with_units)
{
    _title_label = AChartsOptionPage::createTitleLabel();
    _step_label = AChartsOptionPage::createFieldLabel();
    _ref_label = AChartsOptionPage::createFieldLabel();
    _step_spin = AChartsOptionPage::createSpinBox();
    _ref_spin = AChartsOptionPage::createSpinBox();
    // Without units, both unit label pointers stay null. addValueRow receives the null, and
    // setUnits skips it.
    if (with_units) {
        _step_unit_label = AChartsOptionPage::createFieldLabel();
        _ref_unit_label = AChartsOptionPage::createFieldLabel();
    }
    AChartsOptionPage::addTitleRow(grid, first_row, _title_label);
    // The rows are first_row + 1 and first_row + 2. For example, first_row 3 puts the title at 3,
    // the step at 4 and the reference at 5.
    AChartsOptionPage::addValueRow(grid, first_row + 1, _step_label, _step_spin, _step_unit_label);
    AChartsOptionPage::addValueRow(grid, first_row + 2, _ref_label, _ref_spin, _ref_unit_label);
}

void ZStepRefRows::setRanges(const AChartsOptionPage::SpinRange& step,
                             const AChartsOptionPage::SpinRange& reference)
{
    // A new range can move a spin box's current value. The blockers keep that change from reaching
    // connected slots.
    const QSignalBlocker step_blocker(_step_spin);
    const QSignalBlocker ref_blocker(_ref_spin);
    AChartsOptionPage::setSpinRange(_step_spin, step);
    AChartsOptionPage::setSpinRange(_ref_spin, reference);
}

void ZStepRefRows::show(double step, double reference) const
{
    const QSignalBlocker step_blocker(_step_spin);
    const QSignalBlocker ref_blocker(_ref_spin);
    _step_spin->setValue(step);
    _ref_spin->setValue(reference);
}

void ZStepRefRows::setUnits(const QString& unit, bool visible) const
{
    // Both labels get the same unit text and the same visibility.
    for (QLabel* label : {_step_unit_label, _ref_unit_label}) {
        if (!label)
            continue;
        label->setText(unit);
        label->setVisible(visible);
    }
}

void ZStepRefRows::retranslate() const
{
    _title_label->setText(qtTrId("wb_pgcharts_pggrid_step_title"));
    _step_label->setText(qtTrId("wb_pgcharts_pggrid_step_value"));
    _ref_label->setText(qtTrId("wb_pgcharts_pggrid_ref_level"));
}

} // namespace Controller::Abstract
