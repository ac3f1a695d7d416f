/*
 * Implements the base widget for one chart type's option panel, plus static builders that give
 * every panel the same fonts, spacing and spin-box locale. The page is created hidden as a child
 * of the main window. initFactoryMethods then builds its UI, connects it and sets its texts, in
 * that order. Once connected, the page retranslates on every language load and calls the
 * subclass's bindSelectedChartView each time the window selects a new chart view. Every show
 * re-reads the values before the page appears. The value hooks are empty here, so a page with no
 * options shows only its "no settings" label.
 */
#include "ui/controllers/abstract/AChartsOptionPage.h"

#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/MainWindow.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace Controller::Abstract {

namespace {

constexpr int LABEL_POINTS = 14;
constexpr int TITLE_POINTS = 16;
constexpr int LAYOUT_SPACING = 6;

} // namespace

AChartsOptionPage::AChartsOptionPage(::MainWindow* main_window, const QString& tag)
    : QWidget(main_window), _tag(tag), _main_window(main_window)
{
    Z_ASSERT((main_window) != nullptr);
    hide();
}

AChartsOptionPage::~AChartsOptionPage() = default;

QString AChartsOptionPage::tag() const
{
    return _tag;
}

void AChartsOptionPage::initFactoryMethods()
{
    initUi();
    loadConnections();
    // The language was loaded before the page existed.
    slotRetranslate();
}

QLabel* AChartsOptionPage::createLabel(const QString& text, Qt::Alignment alignment, int point_size)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("font-size: %1pt").arg(point_size));
    return label;
}

QLabel* AChartsOptionPage::createTitleLabel()
{
    return createLabel(QString(), Qt::AlignHCenter | Qt::AlignVCenter, TITLE_POINTS);
}

QLabel* AChartsOptionPage::createFieldLabel()
{
    return createLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, LABEL_POINTS);
}

QGridLayout* AChartsOptionPage::createGridLayout()
{
    auto* layout = new QGridLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LAYOUT_SPACING);
    return layout;
}

QHBoxLayout* AChartsOptionPage::createRowLayout()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LAYOUT_SPACING);
    return layout;
}

QDoubleSpinBox* AChartsOptionPage::createSpinBox()
{
    auto* box = new QDoubleSpinBox;
    box->setStyleSheet(QStringLiteral("font-size: %1pt").arg(LABEL_POINTS));
    box->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    return box;
}

void AChartsOptionPage::setSpinRange(QDoubleSpinBox* box, const SpinRange& range)
{
    // Decimals first: the range is rounded to them.
    box->setDecimals(range.decimals);
    box->setRange(range.min, range.max);
    box->setSingleStep(range.step);
}

QHBoxLayout* AChartsOptionPage::addTitleRow(QGridLayout* grid, int row, QLabel* title)
{
    QHBoxLayout* line = createRowLayout();
    line->addWidget(title);
    grid->addLayout(line, row, 0);
    return line;
}

QHBoxLayout* AChartsOptionPage::addValueRow(QGridLayout* grid, int row, QLabel* name, QWidget* control,
                                            QLabel* unit)
{
    QHBoxLayout* line = createRowLayout();
    line->addWidget(name);
    line->addStretch();
    line->addWidget(control);
    // The unit is optional; without it the control ends the row.
    if (unit)
        line->addWidget(unit);
    grid->addLayout(line, row, 0);
    return line;
}

void AChartsOptionPage::matchWidths(QDoubleSpinBox* first, QDoubleSpinBox* second)
{
    // adjustSize gives each box its hinted width first. For example, boxes of 80 and 95 pixels
    // both end up fixed at 95.
    first->adjustSize();
    second->adjustSize();
    const int width = std::max(first->width(), second->width());
    first->setFixedWidth(width);
    second->setFixedWidth(width);
}

void AChartsOptionPage::initUi()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LAYOUT_SPACING);
    _no_settings_label = createLabel(QString(), Qt::AlignHCenter | Qt::AlignVCenter, LABEL_POINTS);
    // The layout ignores the label's width hint, so a long translation does not force the panel
    // wider.
    _no_settings_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_no_settings_label);
    setLayout(layout);
}

void AChartsOptionPage::loadConnections()
{
    if (_base_connected)
        return;
    _base_connected = true;
    // The page lives from one load of its charts page to the next unload: its connections go with it.
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AChartsOptionPage::slotRetranslate);
    // Without a main window only the language link is made, and the page never binds a view.
    if (_main_window)
        connect(_main_window, &::MainWindow::signalSelectedNewChartView, this,
                &AChartsOptionPage::bindSelectedChartView);
}

void AChartsOptionPage::slotRetranslate()
{
    retranslate();
}

// Empty here: a page without options has nothing to write, read or enable.
void AChartsOptionPage::applyValues() {}

void AChartsOptionPage::refreshValues() {}

void AChartsOptionPage::updateControls() {}

void AChartsOptionPage::retranslate()
{
    // The label is null before initUi, so a retranslate that comes earlier does nothing.
    if (_no_settings_label)
        _no_settings_label->setText(qtTrId("wb_pgcharts_no_settings"));
}

void AChartsOptionPage::showEvent(QShowEvent* event)
{
    // Values are read before updateControls, whose state depends on them. Both run before Qt shows
    // the page, so it never appears with stale values.
    refreshValues();
    updateControls();
    QWidget::showEvent(event);
}

ZChart::Abstract::AChartView* AChartsOptionPage::selectedChartView() const
{
    // Also null when the page has no main window.
    return _main_window ? _main_window->getSelectedChartView() : nullptr;
}

} // namespace Controller::Abstract
