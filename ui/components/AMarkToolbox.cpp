/*
 * One mark's row: a configure button, a mark button, a type list, a validated position field and a
 * units label, above a settings group. The group holds a remove button, a series list, three check
 * boxes and a colour block. The group starts hidden, collapses on every show or hide, and the
 * configure button toggles it. The series list keeps a fixed "main" entry at index 0, and trace
 * entries follow from index 1. Delta mode switches the field to signed offsets within ±9999, but
 * it only takes effect on the next setPositionLimits call, which then re-fits the field width.
 */
#include "ui/components/AMarkToolbox.h"

#include "core/common/ZAssert.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ZDoubleValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace Ui::Components {

namespace {

// In delta mode the position limits are ±DELTA_LIMIT, whatever limits are passed in.
constexpr double DELTA_LIMIT = 9999.0;
// The narrowest the position field's maximum width is ever set to, in pixels.
constexpr int POSITION_WIDTH = 87;
const QSize ICON_SIZE(28, 28);
const QSize COLOR_BUTTON_SIZE(32, 22);

QCheckBox* createCheckBox(QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setStyleSheet(QStringLiteral("font-size: 10pt"));
    // Forcing left-to-right keeps the box to the left of its text even in a right-to-left layout.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QPushButton* createColorButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(COLOR_BUTTON_SIZE);
    return button;
}

} // namespace

AMarkToolbox::AMarkToolbox(int number, QWidget* parent)
    : QWidget(parent), _number(number), _base_color(palette().color(QPalette::Button))
{
    // showSettings uses _gb_settings, so initUi must run first.
    initUi();
    showSettings(false);
}

AMarkToolbox::~AMarkToolbox()
{
    // The validator goes with the row; the field must not keep it.
    if (_le_mark_pos)
        _le_mark_pos->setValidator(nullptr);
}

QLabel* AMarkToolbox::createLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("font-size: 14pt"));
    return label;
}

void AMarkToolbox::initUi()
{
    _main_layout = new QVBoxLayout(this);
    _main_layout->setContentsMargins(0, 0, 0, 0);
    _main_layout->setSpacing(3);

    _top_row_layout = new QHBoxLayout();
    _top_row_layout->setContentsMargins(0, 0, 0, 0);
    _top_row_layout->setSpacing(6);

    _btn_configure = new QPushButton(this);
    _btn_configure->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _btn_configure->setIcon(QIcon(QStringLiteral(":/ui/configure.svg")));
    _btn_configure->setIconSize(ICON_SIZE);

    _btn_mark = new QPushButton(QStringLiteral("MX"), this);
    _btn_mark->setSizePolicy(QSizePolicy::Fixed, _btn_mark->sizePolicy().verticalPolicy());
    _btn_mark->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _btn_mark->setMaximumWidth(40);

    _comb_mark_type = new QComboBox(this);
    _comb_mark_type->setStyleSheet(QStringLiteral("font-size: 10pt"));
    _comb_mark_type->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A 1-pixel minimum lets the expanding list shrink below its content width and share the row.
    _comb_mark_type->setMinimumSize(1, 0);
    _comb_mark_type->setMaxVisibleItems(12);

    _le_mark_pos = new ClampedLineEdit(this);
    _le_mark_pos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _le_mark_pos->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _le_mark_pos->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    _le_mark_pos->setMaxLength(8);
    _le_mark_pos->setMaximumWidth(POSITION_WIDTH);
    // The limits start at 0.0 and are replaced by setPositionLimits; the validator is owned by
    // this row and also held by the field.
    _pos_validator = new ZDoubleValidator(0.0, 0.0, 2, this);
    _le_mark_pos->setValidator(_pos_validator);
    _le_mark_pos->initConnections();
    _le_mark_pos->setCommitOnFocusOut(true);

    _l_units = createLabel(this, QString());

    _top_row_layout->addWidget(_btn_configure);
    _top_row_layout->addWidget(_btn_mark);
    _top_row_layout->addWidget(_comb_mark_type);
    _top_row_layout->addWidget(_le_mark_pos);
    _top_row_layout->addWidget(_l_units);
    _main_layout->addLayout(_top_row_layout);

    _gb_settings = new QGroupBox(this);
    _gb_settings->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 2px solid rgba(0, 0, 0, 100); border-top: none; padding: 5px; }"));
    _settings_layout = new QVBoxLayout(_gb_settings);
    _settings_layout->setContentsMargins(0, 0, 0, 0);
    _settings_layout->setSpacing(3);

    _btn_remove = new QPushButton(_gb_settings);
    _btn_remove->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _btn_remove->setIcon(QIcon(QStringLiteral(":/ui/remove.svg")));
    _btn_remove->setIconSize(ICON_SIZE);
    _btn_remove->setStyleSheet(QStringLiteral("font-size: 10pt"));
    _settings_layout->addWidget(_btn_remove);

    _series_row_layout = new QHBoxLayout();
    _series_row_layout->setSpacing(6);
    _l_series = new QLabel(_gb_settings);
    _l_series->setStyleSheet(QStringLiteral("font-size: 12pt"));
    _comb_select_series = new QComboBox(_gb_settings);
    _comb_select_series->setStyleSheet(QStringLiteral("font-size: 12pt"));
    _comb_select_series->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    _comb_select_series->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _comb_select_series->setMaxVisibleItems(12);
    // This empty first item is the "main" entry whose text comes from retranslateFixedTexts; trace
    // entries are added after it.
    _comb_select_series->addItem(QString());
    _series_row_layout->addWidget(_l_series);
    _series_row_layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _series_row_layout->addWidget(_comb_select_series);
    _settings_layout->addLayout(_series_row_layout);

    _cb_ref = createCheckBox(_gb_settings);
    _cb_delta = createCheckBox(_gb_settings);
    _cb_chained = createCheckBox(_gb_settings);
    _settings_layout->addWidget(_cb_ref);
    _settings_layout->addWidget(_cb_delta);
    _settings_layout->addWidget(_cb_chained);

    // The colours block: the title with the unselected colour, then the selected colour's row, hidden, then
    // the reset button. The default colour's label is hidden and placed nowhere.
    _colors_layout = new QVBoxLayout();
    _colors_layout->setContentsMargins(0, 0, 0, 0);
    _colors_layout->setSpacing(6);
    auto* default_row = new QHBoxLayout();
    _l_colors_title = new QLabel(_gb_settings);
    _l_colors_title->setStyleSheet(QStringLiteral("font-size:11pt"));
    _btn_color_default = createColorButton(_gb_settings);
    default_row->addWidget(_l_colors_title);
    default_row->addWidget(_btn_color_default);
    default_row->addStretch();
    _colors_layout->addLayout(default_row);

    auto* selected_row = new QHBoxLayout();
    _l_color_selected = new QLabel(_gb_settings);
    _l_color_selected->setStyleSheet(QStringLiteral("font-size:10pt"));
    _l_color_selected->hide();
    _btn_color_selected = createColorButton(_gb_settings);
    _btn_color_selected->hide();
    selected_row->addWidget(_l_color_selected);
    selected_row->addWidget(_btn_color_selected);
    selected_row->addStretch();
    _colors_layout->addLayout(selected_row);

    auto* reset_row = new QHBoxLayout();
    _btn_colors_reset = new QPushButton(_gb_settings);
    _btn_colors_reset->setFixedHeight(22);
    reset_row->addWidget(_btn_colors_reset);
    reset_row->addStretch();
    _colors_layout->addLayout(reset_row);
    _settings_layout->addLayout(_colors_layout);

    _l_color_default = new QLabel(_gb_settings);
    _l_color_default->setStyleSheet(QStringLiteral("font-size:10pt"));
    _l_color_default->hide();

    _main_layout->addWidget(_gb_settings);
}

void AMarkToolbox::setVisible(bool visible)
{
    // A virtual override, so show() and hide() also reach it: every visibility change collapses
    // the settings, and each show re-applies the translated texts.
    QWidget::setVisible(visible);
    showSettings(false);
    if (visible)
        slotRetranslate();
}

void AMarkToolbox::slotRetranslate()
{
    retranslateFixedTexts();
}

void AMarkToolbox::slotConfigurePressed()
{
    // Toggles the group while the row is shown (open becomes closed and closed becomes open);
    // while the row is hidden it always collapses it.
    showSettings(isVisible() && !_settings_shown);
}

void AMarkToolbox::showSettings(bool shown)
{
    // The flag is kept apart from the group's own visibility, because the group reports itself
    // invisible whenever the row is hidden.
    _settings_shown = shown;
    _gb_settings->setVisible(shown);
}

void AMarkToolbox::retranslateFixedTexts()
{
    _btn_remove->setText(qtTrId("wb_marktoolbox_btn_remove_title"));
    _cb_ref->setText(qtTrId("wb_marktoolbox_is_mark_ref"));
    _cb_delta->setText(qtTrId("wb_marktoolbox_is_mark_delta"));
    _cb_chained->setText(qtTrId("wb_marktoolbox_is_mark_chained"));
    _l_series->setText(qtTrId("wb_pmark_add_mark_series_title"));
    Z_ASSERT(_comb_select_series->count() > 0);
    // Index 0 exists only because initUi added the placeholder item; the guard keeps release
    // builds from writing to a missing item.
    if (_comb_select_series->count() > 0)
        _comb_select_series->setItemText(0, qtTrId("wb_pmark_comb_add_mark_series_main"));
    _l_colors_title->setText(qtTrId("wb_marktoolbox_colors_title"));
    _l_color_default->setText(qtTrId("wb_marktoolbox_color_label_default"));
    _l_color_selected->setText(qtTrId("wb_marktoolbox_color_label_selected"));
    _btn_colors_reset->setText(qtTrId("wb_marktoolbox_colors_reset"));
    _btn_colors_reset->setToolTip(qtTrId("wb_marktoolbox_colors_reset"));
}

void AMarkToolbox::appendSeriesEntry(const QString& name)
{
    // Signals are blocked so that filling the list in code does not look like a user choosing a
    // series.
    const QSignalBlocker blocker(_comb_select_series);
    _comb_select_series->addItem(name);
}

void AMarkToolbox::removeSeriesEntry(int trace_index)
{
    if (trace_index < 0)
        return;
    const QSignalBlocker blocker(_comb_select_series);
    // The list is offset by the main entry: trace 0 is item 1 and trace 2 is item 3. A negative
    // index is ignored.
    _comb_select_series->removeItem(trace_index + 1);
}

void AMarkToolbox::resetSeriesList(QComboBox* series)
{
    if (!series || series->count() <= 1)
        return;
    const QSignalBlocker blocker(series);
    // Removing from the end down to one item keeps the main entry; with 4 items, items 3, 2 and 1
    // go, and index 0 is selected.
    while (series->count() > 1)
        series->removeItem(series->count() - 1);
    series->setCurrentIndex(0);
}

void AMarkToolbox::resetSeriesEntries()
{
    resetSeriesList(_comb_select_series);
}

void AMarkToolbox::setSeriesEntry(int series_index)
{
    const QSignalBlocker blocker(_comb_select_series);
    // Index 0 selects the main entry, and trace n is at n + 1.
    _comb_select_series->setCurrentIndex(series_index);
}

void AMarkToolbox::setDeltaMode(bool delta)
{
    // Only the sign display changes now; the limits follow _mode on the next setPositionLimits
    // call.
    _mode = delta ? 1 : 0;
    _le_mark_pos->setShowSign(delta);
}

void AMarkToolbox::setPositionLimits(double bottom, double top)
{
    // In delta mode the given bottom and top are discarded in favour of the fixed offset range.
    if (_mode == 1)
        _pos_validator->setLimits(-DELTA_LIMIT, DELTA_LIMIT);
    else
        _pos_validator->setLimits(bottom, top);
    fitPositionWidth();
}

void AMarkToolbox::fitPositionWidth()
{
    // The row's width holds a position; an offset with its sign ("+1349.85") takes more at this font, and
    // a field too narrow for its text scrolls the sign out of sight.
    const int decimals = _pos_validator->decimals();
    const int widest =
        std::max(_le_mark_pos->widthFor(_le_mark_pos->formatDouble(_pos_validator->bottom(), decimals)),
                 _le_mark_pos->widthFor(_le_mark_pos->formatDouble(_pos_validator->top(), decimals)));
    // The maximum becomes the wider of the two formatted limits, but never less than
    // POSITION_WIDTH.
    _le_mark_pos->setMaximumWidth(std::max(POSITION_WIDTH, widest));
}

void AMarkToolbox::setCheckBox(QCheckBox* box, bool enabled, bool checked)
{
    box->setEnabled(enabled);
    // Signals are not blocked here, so a change in the checked state reaches any connected slot.
    box->setChecked(checked);
}

} // namespace Ui::Components
