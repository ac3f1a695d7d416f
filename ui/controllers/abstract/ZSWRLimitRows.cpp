/*
 * Builds and drives two grid rows for a limit setting: a title row, then one row with a value
 * label, a spin box, a stretch and an enabling check box. build must run first, because every
 * other method dereferences the widgets it creates. show loads values with signals blocked,
 * updateControls ties the spin box's enabled state to the check box, and retranslate sets the
 * texts.
 */
#include "ui/controllers/abstract/ZSWRLimitRows.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Controller::Abstract {

void ZSWRLimitRows::build(QGridLayout* grid)
{
    _title_label = AChartsOptionPage::createTitleLabel();
    _value_label = AChartsOptionPage::createFieldLabel();
    _limit_spin = AChartsOptionPage::createSpinBox();
    AChartsOptionPage::setSpinRange(_limit_spin, LIMIT);
    _enabled_box = new QCheckBox;
    _enabled_box->setStyleSheet(QStringLiteral("font-size: 14pt"));
    // The box follows its text.
    _enabled_box->setLayoutDirection(Qt::RightToLeft);
    AChartsOptionPage::addTitleRow(grid, 0, _title_label);
    QHBoxLayout* row = AChartsOptionPage::createRowLayout();
    row->addWidget(_value_label);
    row->addWidget(_limit_spin);
    row->addStretch();
    row->addWidget(_enabled_box);
    // The row is a nested layout in column 0 of grid row 1. The stretch pushes the check box to
    // the far right.
    grid->addLayout(row, 1, 0);
}

void ZSWRLimitRows::show(double limit, bool enabled) const
{
    // Both blockers last until the end of the method, so a programmatic load never reaches slots
    // connected to valueChanged or toggled.
    const QSignalBlocker spin_blocker(_limit_spin);
    const QSignalBlocker box_blocker(_enabled_box);
    _limit_spin->setValue(limit);
    _enabled_box->setChecked(enabled);
}

void ZSWRLimitRows::updateControls() const
{
    _limit_spin->setEnabled(_enabled_box->isChecked());
}

void ZSWRLimitRows::retranslate() const
{
    _title_label->setText(qtTrId("wb_pgcharts_swr_title"));
    _value_label->setText(qtTrId("wb_pgcharts_swr_value"));
    _enabled_box->setText(qtTrId("wb_pgcharts_swr_enabled"));
}

} // namespace Controller::Abstract
