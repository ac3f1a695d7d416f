#pragma once

#include "charts/HX/HXTraceSeriesStore.h"
#include "charts/HX/ZHXChartView.h"
#include "ui/components/HX/HXTracesListEntry.h"
#include "ui/components/TChartTracesListEntry.h"

namespace Ui::Components::HX {

// A row of the two-port charts page's traces list; it works on the series of the view's scan channel.
class HXChartTracesListEntry : public TChartTracesListEntry<HXTracesListEntry, ZChart::HX::ZHXChartView,
                                                            ZChart::HX::HXTraceSeriesStore> {
    Q_OBJECT

public:
    explicit HXChartTracesListEntry(int number);

protected:
    bool isSeriesVisible() const override;
    void setSeriesVisible(bool visible) override;
    QColor seriesColor() const override;

private:
    ZData::HX::EHXScanChannels viewChannel() const;
};

} // namespace Ui::Components::HX
