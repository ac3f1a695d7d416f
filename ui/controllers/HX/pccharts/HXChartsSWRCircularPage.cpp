#include "ui/controllers/HX/pccharts/HXChartsSWRCircularPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;

namespace {

const HXChartsSWRCircularPage::SpinRange ZOOM{0.5, 10.0, 0.5, 3};

} // namespace

HXChartsSWRCircularPage::HXChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name)
    : HXChartsSWRPage(main_window, page_name)
{
}

HXChartsSWRCircularPage::~HXChartsSWRCircularPage() = default;

void HXChartsSWRCircularPage::initUi()
{
    HXChartsSWRPage::initUi();
    _zoom_title_label = createTitleLabel();
    _zoom_label = createFieldLabel();
    _zoom_spin = createSpinBox();
    setSpinRange(_zoom_spin, ZOOM);
    addTitleRow(_layout, 2, _zoom_title_label);
    QHBoxLayout* row = createRowLayout();
    row->addWidget(_zoom_label);
    row->addWidget(_zoom_spin);
    row->addStretch();
    _layout->addLayout(row, 3, 0);
}

void HXChartsSWRCircularPage::loadConnections()
{
    HXChartsSWRPage::loadConnections();
    connect(_zoom_spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &HXChartsSWRCircularPage::zoomChanged);
}

void HXChartsSWRCircularPage::zoomChanged(double zoom)
{
    // The view checks its type, stores the zoom and redraws.
    if (_chart_view)
        _chart_view->setZoomFactor(zoom);
}

void HXChartsSWRCircularPage::refreshValues()
{
    const bool circular =
        _chart_type == qint16(EHXChartType::SMITH) || _chart_type == qint16(EHXChartType::POLAR);
    if (!_chart_view || !_chart_view->getConfig() || !circular)
        return;
    if (const auto* config = _chart_view->getConfig()->getSWRCircularConfig(quint16(_chart_type))) {
        const QSignalBlocker blocker(_zoom_spin);
        _zoom_spin->setValue(config->getZoomFactor());
    }
    HXChartsSWRPage::refreshValues();
}

void HXChartsSWRCircularPage::retranslate()
{
    HXChartsSWRPage::retranslate();
    _zoom_title_label->setText(qtTrId("wb_pgcharts_swr_zoom_factor_title"));
    _zoom_label->setText(qtTrId("wb_pgcharts_swr_zoom_factor_value"));
}

} // namespace Ui::HX::PgCharts_Page
