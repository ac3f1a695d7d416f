/*
 * Builds the widgets of a distance-to-fault option page and moves values between them and a
 * DTFWindow. build() must run first, since every other method dereferences the pointers it fills.
 * It creates a title, four range rows (start, stop, center, span), each a clamped line edit with a
 * unit label, then the domain combo and the velocity factor field. show() pushes a window in with
 * signals blocked and only changes the validators' limits. committedValue() reads an edited text
 * back as a number.
 */
#include "ui/controllers/abstract/ZDTFFields.h"

#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace Controller::Abstract {

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;

namespace {

constexpr float VF_STEP = 0.2F;
constexpr int VF_MAX_LENGTH = 4;
const char* const FIELD_STYLE = "font-size: 14pt";

void setField(ClampedLineEdit* field, double value)
{
    // Blocked so that writing the field programmatically does not reach the page's edit handlers
    // as if the user had typed.
    const QSignalBlocker blocker(field);
    // Also what an emptied field falls back to; shown even while the field has the focus.
    field->setValue(value, ZDTFFields::DECIMALS);
    field->setText(QString::number(value, 'f', ZDTFFields::DECIMALS));
}

} // namespace

QGridLayout* ZDTFFields::build()
{
    QGridLayout* layout = AChartsOptionPage::createGridLayout();
    _title_label = AChartsOptionPage::createTitleLabel();
    layout->addWidget(_title_label, 0, 0, 1, 4);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        _name_labels[i] = AChartsOptionPage::createFieldLabel();
        _fields[i] = new ClampedLineEdit;
        _fields[i]->setStyleSheet(QLatin1String(FIELD_STYLE));
        // The range fields start with 0..0 limits until show() gives them the window's limits;
        // only the velocity factor has fixed bounds, 0.1..1.0.
        const double bottom = i == VF ? VF_MIN : 0.0;
        const double top = i == VF ? VF_MAX : 0.0;
        _validators[i] = new ZDoubleValidator(bottom, top, DECIMALS, _fields[i]);
        _fields[i]->setValidator(_validators[i]);
        _fields[i]->initConnections();
    }
    // START..SPAN are 0..3, so these rows take grid rows 1..4, below the title on row 0 and above
    // the domain (row 5) and velocity factor (row 6).
    for (int i = START; i <= SPAN; ++i) {
        QHBoxLayout* row = AChartsOptionPage::createRowLayout();
        QLabel* unit = AChartsOptionPage::createFieldLabel();
        _unit_labels << unit;
        row->addWidget(_fields[i]);
        row->addWidget(unit);
        layout->addWidget(_name_labels[i], i + 1, 0);
        layout->addLayout(row, i + 1, 1, 1, 3);
    }
    _domain_label = AChartsOptionPage::createFieldLabel();
    _domain_combo = new QComboBox;
    _domain_combo->setStyleSheet(QLatin1String(FIELD_STYLE));
    // Item data 0 and 1 equal the index, which lets show() use DTFWindow::domain directly as the
    // current index.
    _domain_combo->addItem(QString(), 0);
    _domain_combo->addItem(QString(), 1);
    layout->addWidget(_domain_label, 5, 0);
    layout->addWidget(_domain_combo, 5, 2, 1, 2);
    _fields[VF]->setStep(VF_STEP);
    _fields[VF]->setMaxLength(VF_MAX_LENGTH);
    layout->addWidget(_name_labels[VF], 6, 0);
    layout->addWidget(_fields[VF], 6, 2, 1, 2);
    return layout;
}

void ZDTFFields::show(const DTFWindow& window) const
{
    {
        const QSignalBlocker blocker(_domain_combo);
        _domain_combo->setCurrentIndex(window.domain);
    }
    // The limits are set before the values, so each field is written while its validator already
    // holds the new window's range.
    _validators[START]->setLimits(window.start_lo, window.start_hi);
    _validators[STOP]->setLimits(window.stop_lo, window.stop_hi);
    _validators[CENTER]->setLimits(window.center_lo, window.center_hi);
    _validators[SPAN]->setLimits(window.span_lo, window.span_hi);
    setField(_fields[START], window.start);
    setField(_fields[STOP], window.stop);
    setField(_fields[CENTER], window.center);
    setField(_fields[SPAN], window.span);
    setField(_fields[VF], window.velocity_factor);
}

void ZDTFFields::showUnits(const QString& unit) const
{
    for (QLabel* label : _unit_labels)
        label->setText(unit);
}

void ZDTFFields::retranslate(const QString& time_text, const QString& distance_text) const
{
    _title_label->setText(qtTrId("wb_pgcharts_dtf_title"));
    _name_labels[START]->setText(qtTrId("wb_pgcharts_dtf_start"));
    _name_labels[STOP]->setText(qtTrId("wb_pgcharts_dtf_stop"));
    _name_labels[CENTER]->setText(qtTrId("wb_pgcharts_dtf_center"));
    _name_labels[SPAN]->setText(qtTrId("wb_pgcharts_dtf_span"));
    _domain_label->setText(qtTrId("wb_pgcharts_dtf_domain"));
    _name_labels[VF]->setText(qtTrId("wb_pgcharts_dtf_vf"));
    _domain_combo->setItemText(0, time_text);
    _domain_combo->setItemText(1, distance_text);
}

bool ZDTFFields::committedValue(Field field, double& value) const
{
    bool ok = false;
    // For example, "0,66" becomes "0.66" and reads as 0.66.
    value = _validators[field]->replaceSeparators(_fields[field]->text(), QStringLiteral(".")).toDouble(&ok);
    // Range fields always succeed: text that does not parse counts as 0.
    if (field != VF) {
        if (!ok)
            value = 0.0;
        return true;
    }
    // A non-finite value is refused here because std::clamp would pass a NaN through unchanged.
    if (!ok || !std::isfinite(value))
        return false;
    // For example, 1.5 becomes 1.0 and 0.05 becomes 0.1.
    value = std::clamp(value, VF_MIN, VF_MAX);
    return true;
}

} // namespace Controller::Abstract
