#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"

class QDoubleSpinBox;
class QGridLayout;
class QLabel;

namespace Controller::Abstract {

// The grid step rows of a chart option page: a title, then the step and the reference level, each a
// name, a stretch, its spin box and, where the page has units, a unit label.
class ZStepRefRows {
public:
    // The title at first_row, step and reference below it; the widgets go to the grid's owner.
    void build(QGridLayout* grid, int first_row, bool with_units);

    // Blocked signals while set.
    void setRanges(const AChartsOptionPage::SpinRange& step, const AChartsOptionPage::SpinRange& reference);
    void show(double step, double reference) const;
    // The unit in both unit labels; nothing without unit labels.
    void setUnits(const QString& unit, bool visible) const;
    // Title "Grid step", "Value: " and "Ref level: ".
    void retranslate() const;

    QLabel* titleLabel() const { return _title_label; }
    QLabel* stepUnitLabel() const { return _step_unit_label; }
    QLabel* refUnitLabel() const { return _ref_unit_label; }
    QDoubleSpinBox* stepSpinBox() const { return _step_spin; }
    QDoubleSpinBox* refSpinBox() const { return _ref_spin; }

private:
    QLabel* _title_label = nullptr;
    QLabel* _step_label = nullptr;
    QLabel* _step_unit_label = nullptr;
    QLabel* _ref_label = nullptr;
    QLabel* _ref_unit_label = nullptr;
    QDoubleSpinBox* _step_spin = nullptr;
    QDoubleSpinBox* _ref_spin = nullptr;
};

} // namespace Controller::Abstract
