#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;

namespace Controller::Abstract {

// The SWR limit line rows of a chart option page: a title, then the limit value with its spin box and the
// check box that enables the line. The value is editable only while the line is enabled.
class ZSWRLimitRows {
public:
    static constexpr AChartsOptionPage::SpinRange LIMIT{1.0, 9.0, 0.5, 3};

    // Rows 0 and 1 of the grid; the widgets go to the grid's owner.
    void build(QGridLayout* grid);

    // Blocked signals while set.
    void show(double limit, bool enabled) const;
    void updateControls() const;
    void retranslate() const;

    QLabel* titleLabel() const { return _title_label; }
    QDoubleSpinBox* limitSpinBox() const { return _limit_spin; }
    QCheckBox* enabledCheckBox() const { return _enabled_box; }

private:
    QLabel* _title_label = nullptr;
    QLabel* _value_label = nullptr;
    QDoubleSpinBox* _limit_spin = nullptr;
    QCheckBox* _enabled_box = nullptr;
};

} // namespace Controller::Abstract
