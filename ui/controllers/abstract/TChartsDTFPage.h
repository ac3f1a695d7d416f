#pragma once

#include "core/common/EnumPrinter.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"
#include "ui/controllers/abstract/ZDTFFields.h"

#include "ui/components/ClampedLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QString>
#include <algorithm>

class MainWindow;

namespace Controller::Abstract {

// Window of the distance-to-fault chart: start, stop, center and span in the domain's unit, the domain and
// the velocity factor. A committed field goes to the configuration, which clamps the window and keeps it
// consistent; the page then shows what was accepted. Base: the mode's option page, which names the chart
// type, domain and configuration types and gives the bound view's configuration (chartConfig).
template <typename Base> class TChartsDTFPage : public Base {
public:
    using Field = ZDTFFields::Field;
    using ChartType = typename Base::ChartType;
    using DTFDomain = typename Base::DTFDomain;

    TChartsDTFPage(::MainWindow* main_window, const QString& page_name) : Base(main_window, page_name) {}

    void initUi() override { this->setLayout(_fields.build()); }

    void loadConnections() override
    {
        Base::loadConnections();
        QObject::connect(_fields.domainCombo(), qOverload<int>(&QComboBox::currentIndexChanged), this,
                         [this](int index) { commitDomain(index); });
        for (int field = ZDTFFields::START; field < ZDTFFields::FIELD_COUNT; ++field)
            QObject::connect(_fields.field(Field(field)), &QLineEdit::returnPressed, this,
                             [this, field] { commitField(Field(field)); });
    }

    void refreshValues() override
    {
        const auto* config = dtfConfig();
        if (!config)
            return;
        DTFWindow window;
        window.domain = config->getDomain();
        window.start = config->getStart();
        window.stop = config->getStop();
        window.center = config->getCenter();
        window.span = config->getSpan();
        window.velocity_factor = config->getVelocityFactor();
        config->getStartLimits(window.start_lo, window.start_hi);
        // The stop field is held to the span limits.
        config->getSpanLimits(window.stop_lo, window.stop_hi);
        config->getCenterLimits(window.center_lo, window.center_hi);
        config->getSpanLimits(window.span_lo, window.span_hi);
        _fields.show(window);
        updateControls();
    }

    void updateControls() override
    {
        const QVariant domain = _fields.domainCombo()->currentData();
        _fields.showUnits(domain.isValid() ? EnumPrinter::toUnits(DTFDomain(domain.toUInt())) : QString());
    }

    const ZDTFFields& fields() const { return _fields; }

    // Each stores its value and announces the change, without refreshing the page.
    void slotDomainChanged(int domain_val)
    {
        auto* config = dtfConfig();
        if (!config)
            return;
        config->setDomain(quint16(domain_val));
        announce();
    }
    void slotStartChanged(double new_val) { storeAndAnnounce(ZDTFFields::START, new_val); }
    void slotStopChanged(double new_val) { storeAndAnnounce(ZDTFFields::STOP, new_val); }
    void slotCenterChanged(double new_val) { storeAndAnnounce(ZDTFFields::CENTER, new_val); }
    void slotSpanChanged(double new_val) { storeAndAnnounce(ZDTFFields::SPAN, new_val); }
    void slotVFChanged(double new_val) { storeAndAnnounce(ZDTFFields::VF, new_val); }

protected:
    void retranslate() override
    {
        updateControls();
        _fields.retranslate(EnumPrinter::toString(DTFDomain::TIME),
                            EnumPrinter::toString(DTFDomain::DISTANCE));
    }

private:
    auto* dtfConfig() const
    {
        auto* config = this->chartConfig();
        return config ? config->getDTFConfig() : nullptr;
    }

    void store(Field field, double value)
    {
        auto* config = dtfConfig();
        if (!config)
            return;
        switch (field) {
        case ZDTFFields::START:
            config->setStart(value);
            break;
        case ZDTFFields::STOP:
            config->setStop(value);
            break;
        case ZDTFFields::CENTER:
            config->setCenter(value);
            break;
        case ZDTFFields::SPAN:
            config->setSpan(value);
            break;
        case ZDTFFields::VF:
            // Distances are divided by it.
            config->setVelocityFactor(std::clamp(value, ZDTFFields::VF_MIN, ZDTFFields::VF_MAX));
            break;
        case ZDTFFields::FIELD_COUNT:
            break;
        }
    }

    void announce()
    {
        if (auto* config = this->chartConfig())
            emit config->signalConfigChanged(ChartType::DTF);
    }

    void storeAndAnnounce(Field field, double value)
    {
        store(field, value);
        announce();
    }

    void commitDomain(int index)
    {
        if (!dtfConfig())
            return;
        slotDomainChanged(index);
        refreshValues();
    }

    void commitField(Field field)
    {
        if (!dtfConfig())
            return;
        double value = 0.0;
        // A refused text gives way to the stored value.
        if (_fields.committedValue(field, value))
            storeAndAnnounce(field, value);
        refreshValues();
    }

    ZDTFFields _fields;
};

} // namespace Controller::Abstract
