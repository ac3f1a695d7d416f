#include "ui/controllers/abstract/AChartsOptionPage.h"

#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/MainWindow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Controller::Abstract {

namespace {

constexpr int LABEL_POINTS = 14;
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

void AChartsOptionPage::initUi()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LAYOUT_SPACING);
    _no_settings_label = createLabel(QString(), Qt::AlignHCenter | Qt::AlignVCenter, LABEL_POINTS);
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
    if (_main_window)
        connect(_main_window, &::MainWindow::signalSelectedNewChartView, this,
                &AChartsOptionPage::bindSelectedChartView);
}

void AChartsOptionPage::slotRetranslate()
{
    retranslate();
}

void AChartsOptionPage::applyValues() {}

void AChartsOptionPage::refreshValues() {}

void AChartsOptionPage::updateControls() {}

void AChartsOptionPage::retranslate()
{
    if (_no_settings_label)
        _no_settings_label->setText(qtTrId("wb_pgcharts_no_settings"));
}

void AChartsOptionPage::showEvent(QShowEvent* event)
{
    refreshValues();
    updateControls();
    QWidget::showEvent(event);
}

} // namespace Controller::Abstract
