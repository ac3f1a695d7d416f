#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"

#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/MainWindow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Ui::HX::PgCharts_Page {

namespace {

constexpr int LABEL_POINTS = 14;
constexpr int LAYOUT_SPACING = 6;

} // namespace

HXChartsBasePage::HXChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : QWidget(main_window), _tag(QStringLiteral("HXCharts_BasePage")), _main_window(main_window)
{
    Z_ASSERT((main_window) != nullptr);
    _tag = QStringLiteral("HXCharts_Page::") + page_name;
    hide();
}

HXChartsBasePage::~HXChartsBasePage() = default;

QString HXChartsBasePage::tag() const
{
    return _tag;
}

ZChart::HX::ZHXChartView* HXChartsBasePage::chartView() const
{
    return _chart_view;
}

void HXChartsBasePage::initFactoryMethods()
{
    initUi();
    loadConnections();
    // The language was loaded before the page existed.
    slotRetranslate();
}

QLabel* HXChartsBasePage::createLabel(const QString& text, Qt::Alignment alignment, int point_size)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("font-size: %1pt").arg(point_size));
    return label;
}

void HXChartsBasePage::initUi()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LAYOUT_SPACING);
    _no_settings_label = createLabel(QString(), Qt::AlignHCenter | Qt::AlignVCenter, LABEL_POINTS);
    _no_settings_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_no_settings_label);
    setLayout(layout);
}

void HXChartsBasePage::loadConnections()
{
    if (_base_connected)
        return;
    _base_connected = true;
    // The page lives from one load of the charts page to the next unload: its connections go with it.
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &HXChartsBasePage::slotRetranslate);
    if (_main_window)
        connect(_main_window, &::MainWindow::signalSelectedNewChartView, this,
                &HXChartsBasePage::bindSelectedChartView);
}

void HXChartsBasePage::slotRetranslate()
{
    retranslate();
}

void HXChartsBasePage::applyValues() {}

void HXChartsBasePage::refreshValues() {}

void HXChartsBasePage::updateControls() {}

void HXChartsBasePage::retranslate()
{
    if (_no_settings_label)
        _no_settings_label->setText(qtTrId("wb_pgcharts_no_settings"));
}

void HXChartsBasePage::showEvent(QShowEvent* event)
{
    refreshValues();
    updateControls();
    QWidget::showEvent(event);
}

void HXChartsBasePage::bindSelectedChartView()
{
    _chart_view = _main_window ? qobject_cast<ZChart::HX::ZHXChartView*>(_main_window->getSelectedChartView())
                               : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

} // namespace Ui::HX::PgCharts_Page
