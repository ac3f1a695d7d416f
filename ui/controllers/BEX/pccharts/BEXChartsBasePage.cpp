#include "ui/controllers/BEX/pccharts/BEXChartsBasePage.h"

#include "charts/BEX/ZBEXChartView.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/MainWindow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Ui::BEX::PgCharts_Page {

namespace {

constexpr int LABEL_POINTS = 14;

} // namespace

BEXChartsBasePage::BEXChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : QWidget(main_window), _tag(QStringLiteral("BEXCharts_BasePage")), _main_window(main_window)
{
    Z_ASSERT((main_window) != nullptr);
    _tag = QStringLiteral("BEXCharts_Page::") + page_name;
    hide();
}

QString BEXChartsBasePage::tag() const
{
    return _tag;
}

ZChart::BEX::ZBEXChartView* BEXChartsBasePage::chartView() const
{
    return _chart_view;
}

void BEXChartsBasePage::initFactoryMethods()
{
    initUi();
    loadConnections();
    slotRetranslate();
}

void BEXChartsBasePage::initUi()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _info_label = new QLabel(this);
    _info_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _info_label->setStyleSheet(QStringLiteral("font-size: %1pt").arg(LABEL_POINTS));
    _info_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_info_label);
    setLayout(layout);
}

void BEXChartsBasePage::loadConnections()
{
    // The page lives from one load of its charts page to the next unload: its connections go with it.
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &BEXChartsBasePage::slotRetranslate);
    if (_main_window)
        connect(_main_window, &::MainWindow::signalSelectedNewChartView, this,
                &BEXChartsBasePage::bindSelectedChartView);
}

void BEXChartsBasePage::slotRetranslate()
{
    retranslate();
}

void BEXChartsBasePage::applyValues() {}

void BEXChartsBasePage::refreshValues() {}

void BEXChartsBasePage::updateControls() {}

void BEXChartsBasePage::retranslate()
{
    if (_info_label)
        _info_label->setText(qtTrId("wb_pgcharts_no_settings"));
}

void BEXChartsBasePage::showEvent(QShowEvent* event)
{
    refreshValues();
    updateControls();
    QWidget::showEvent(event);
}

void BEXChartsBasePage::bindSelectedChartView()
{
    _chart_view = _main_window
                      ? qobject_cast<ZChart::BEX::ZBEXChartView*>(_main_window->getSelectedChartView())
                      : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

} // namespace Ui::BEX::PgCharts_Page
