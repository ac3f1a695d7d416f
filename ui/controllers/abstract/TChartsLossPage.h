/*
 * Lets the user choose the loss chart's unit and the cable length, and writes both into the bound
 * view's loss configuration whenever either control changes, then announces a LOSS change.
 * refreshValues shows the stored unit and length. Both return without effect while no view is
 * bound.
 */
#pragma once

#include "core/common/EnumPrinter.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZLossRows.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>

class MainWindow;

namespace Controller::Abstract {

// Unit of the loss chart and the cable length its per-metre unit divides by. Base: the mode's option page
// (chart type, loss type and configuration).
template <typename Base> class TChartsLossPage : public Base {
public:
    using ChartType = typename Base::ChartType;
    using LossType = typename Base::LossType;

    TChartsLossPage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override
    {
        QGridLayout* layout = AChartsOptionPage::createGridLayout();
        _rows.build(layout);
        this->setLayout(layout);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        // A unit change and a length change both go through applyValues, which rewrites both
        // stored values.
        QObject::connect(_rows.typeCombo(), qOverload<int>(&QComboBox::currentIndexChanged), this,
                         [this] { applyValues(); });
        QObject::connect(_rows.lengthSpinBox(), qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                         [this] { applyValues(); });
    }

    void applyValues() override
    {
        auto* config = lossConfig();
        if (!config)
            return;
        // The rows' controls are updated from the current unit before the values are stored.
        updateControls();
        config->setCableLength(_rows.lengthSpinBox()->value());
        // The stored unit is taken from the combo item's data, not from its row number.
        config->setDomain(quint16(_rows.typeCombo()->currentData().toUInt()));
        emit this->chartConfig()->signalConfigChanged(ChartType::LOSS);
    }

    void refreshValues() override
    {
        const auto* config = lossConfig();
        if (!config)
            return;
        _rows.show(config->getDomain(), config->getCableLength());
        updateControls();
    }

    void updateControls() override { _rows.updateControls(); }

    const ZLossRows& rows() const { return _rows; }

protected:
    void retranslate() override
    {
        // The unit names of the two loss types become the rows' labels.
        _rows.retranslate(EnumPrinter::toUnits(LossType::DB), EnumPrinter::toUnits(LossType::DB_PER_METER));
    }

private:
    auto* lossConfig() const
    {
        // Null without a bound view, which makes apply and refresh return early.
        auto* config = this->chartConfig();
        return config ? config->getLossConfig() : nullptr;
    }

    ZLossRows _rows;
};

} // namespace Controller::Abstract
