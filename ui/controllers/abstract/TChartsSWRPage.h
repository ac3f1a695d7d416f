#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZSWRLimitRows.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>

class MainWindow;

namespace Controller::Abstract {

// The SWR limit line of the Smith, polar and SWR charts; the pages of those types add their own rows
// below it. Base: the mode's option page (chart type and configuration).
template <typename Base> class TChartsSWRPage : public Base {
public:
    using ChartType = typename Base::ChartType;

    TChartsSWRPage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override
    {
        _layout = AChartsOptionPage::createGridLayout();
        _limit_rows.build(_layout);
        this->setLayout(_layout);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        QObject::connect(_limit_rows.enabledCheckBox(), &QCheckBox::stateChanged, this,
                         [this] { applyValues(); });
        QObject::connect(_limit_rows.limitSpinBox(), qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                         [this] { applyValues(); });
    }

    void applyValues() override
    {
        auto* config = swrRecord();
        if (!config)
            return;
        config->setLimitLineValue(_limit_rows.limitSpinBox()->value());
        config->setLimitLineEnabled(_limit_rows.enabledCheckBox()->isChecked());
        emit this->chartConfig()->signalConfigChanged(ChartType(_chart_type));
        updateControls();
    }

    void refreshValues() override
    {
        const auto* config = swrRecord();
        if (!config)
            return;
        _limit_rows.show(config->getLimitLineValue(), config->isLimitLineEnabled());
        updateControls();
    }

    void updateControls() override { _limit_rows.updateControls(); }

    // Once, after initFactoryMethods: the records edited and the type announced.
    virtual void setChartType(quint16 chart_type) { _chart_type = qint16(chart_type); }
    qint16 chartType() const { return _chart_type; }

    const ZSWRLimitRows& limitRows() const { return _limit_rows; }

protected:
    void retranslate() override { _limit_rows.retranslate(); }

    bool isCircular() const
    {
        return _chart_type == qint16(ChartType::SMITH) || _chart_type == qint16(ChartType::POLAR);
    }

    // The SWR record of the page's type; null without a view or a type.
    auto* swrRecord() const
    {
        auto* config = this->chartConfig();
        const bool has_record = isCircular() || _chart_type == qint16(ChartType::SWR);
        return config && has_record ? config->getSWRConfig(quint16(_chart_type)) : nullptr;
    }

    qint16 _chart_type = -1;
    QGridLayout* _layout = nullptr;
    ZSWRLimitRows _limit_rows;
};

} // namespace Controller::Abstract
