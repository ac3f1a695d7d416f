/*
 * Builds the loss-type combo and cable-length spin box on rows 0 and 1 of a given grid, sets them
 * with signals blocked, and enables the length only for per-metre loss.
 */
#include "ui/controllers/abstract/ZLossRows.h"

#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Controller::Abstract {

namespace {

constexpr AChartsOptionPage::SpinRange LENGTH{1.0, 1000.0, 5.0, 2};

} // namespace

void ZLossRows::build(QGridLayout* grid)
{
    _type_label = AChartsOptionPage::createFieldLabel();
    _length_label = AChartsOptionPage::createFieldLabel();
    _type_combo = new QComboBox;
    _type_combo->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _type_combo->addItem(QString(), 0);
    // The item data is the loss type value, so show() locates the item by its data rather than by
    // its position.
    _type_combo->addItem(QString(), PER_METRE);
    _length_spin = AChartsOptionPage::createSpinBox();
    AChartsOptionPage::setSpinRange(_length_spin, LENGTH);
    AChartsOptionPage::addValueRow(grid, 0, _type_label, _type_combo);
    AChartsOptionPage::addValueRow(grid, 1, _length_label, _length_spin);
}

void ZLossRows::show(int loss_type, double cable_length) const
{
    const QSignalBlocker combo_blocker(_type_combo);
    const QSignalBlocker spin_blocker(_length_spin);
    _length_spin->setValue(cable_length);
    // An unknown loss type makes findData give -1, which leaves the combo with no selection.
    _type_combo->setCurrentIndex(_type_combo->findData(loss_type));
}

void ZLossRows::updateControls() const
{
    // This depends on the combo's current data, so it has to be called again after show() and
    // after every change of the combo.
    _length_spin->setEnabled(_type_combo->currentData().toInt() == PER_METRE);
}

void ZLossRows::retranslate(const QString& db_text, const QString& db_per_metre_text) const
{
    _type_label->setText(qtTrId("wb_pgcharts_loss_type"));
    _length_label->setText(qtTrId("wb_pgcharts_loss_length"));
    _type_combo->setItemText(0, db_text);
    _type_combo->setItemText(1, db_per_metre_text);
}

} // namespace Controller::Abstract
