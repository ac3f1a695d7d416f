/*
 * Adds a zoom row for the Smith and polar charts below Base's SWR limit rows. initUi lets Base
 * build its grid first, then appends the zoom title at grid row 2 and the label, spin box and
 * stretch at row 3. The spin box bypasses applyValues and the configuration: each value goes to
 * the view through setViewZoomFactor. refreshValues loads the zoom from the circular record of the
 * page's chart type, then refreshes Base.
 */
#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

class MainWindow;

namespace Controller::Abstract {

// The Smith and polar charts: the SWR limit circle and the zoom, which goes straight to the view. Base:
// the mode's SWR limit-line page, whose mode page gives the view's zoom (setViewZoomFactor).
template <typename Base> class TChartsSWRCircularPage : public Base {
public:
    static constexpr AChartsOptionPage::SpinRange ZOOM{0.5, 10.0, 0.5, 3};

    TChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name)
    {
    }

    void initUi() override
    {
        // Must run first, because it creates this->_layout, which the rows below join.
        Base::initUi();
        _zoom_title_label = AChartsOptionPage::createTitleLabel();
        _zoom_label = AChartsOptionPage::createFieldLabel();
        _zoom_spin = AChartsOptionPage::createSpinBox();
        AChartsOptionPage::setSpinRange(_zoom_spin, ZOOM);
        AChartsOptionPage::addTitleRow(this->_layout, 2, _zoom_title_label);
        QHBoxLayout* row = AChartsOptionPage::createRowLayout();
        row->addWidget(_zoom_label);
        row->addWidget(_zoom_spin);
        row->addStretch();
        this->_layout->addLayout(row, 3, 0);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        // The view checks its type, stores the zoom and redraws.
        QObject::connect(_zoom_spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                         [this](double zoom) { this->setViewZoomFactor(zoom); });
    }

    void refreshValues() override
    {
        auto* config = this->chartConfig();
        // Other types, such as the SWR line chart, have no zoom, and the Base refresh is skipped
        // for them as well. The check also keeps the unset type, -1, from reaching the quint16
        // cast.
        if (!config || !this->isCircular())
            return;
        if (const auto* record = config->getSWRCircularConfig(quint16(this->_chart_type))) {
            // Blocked so that loading the stored zoom does not send it back to the view.
            const QSignalBlocker blocker(_zoom_spin);
            _zoom_spin->setValue(record->getZoomFactor());
        }
        Base::refreshValues();
    }

    QLabel* zoomTitleLabel() const { return _zoom_title_label; }
    QDoubleSpinBox* zoomSpinBox() const { return _zoom_spin; }

protected:
    void retranslate() override
    {
        Base::retranslate();
        _zoom_title_label->setText(qtTrId("wb_pgcharts_swr_zoom_factor_title"));
        _zoom_label->setText(qtTrId("wb_pgcharts_swr_zoom_factor_value"));
    }

private:
    QLabel* _zoom_title_label = nullptr;
    QLabel* _zoom_label = nullptr;
    QDoubleSpinBox* _zoom_spin = nullptr;
};

} // namespace Controller::Abstract
