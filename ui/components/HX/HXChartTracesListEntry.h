#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "ui/components/HX/HXTracesListEntry.h"

#include <QPointer>

namespace ZChart::HX {
class HXTraceSeriesStore;
class ZHXChartView;
} // namespace ZChart::HX

namespace Ui::Components::HX {

// A row of the charts page's traces list: the trace's name and one button that shows or hides the trace's
// series on the chart view. The button wears an eye in the series colour and follows the series store, so
// a change of visibility or colour made elsewhere shows too. It never removes or saves the trace.
class HXChartTracesListEntry : public HXTracesListEntry {
    Q_OBJECT

public:
    explicit HXChartTracesListEntry(int number);

    void resetPoolItem() override;
    void loadResources() override;
    void initUi() override;
    void loadConnections() override;
    void setTraceData(ZData::HX::TrM::HXTraceData* trace) override;

    // The view whose scan channel the row works on.
    void setChartView(ZChart::HX::ZHXChartView* chart_view);
    // The trace's series store on that view; null unbinds the row.
    void setTraceSeriesStore(ZChart::HX::HXTraceSeriesStore* store);

    ZChart::HX::ZHXChartView* chartView() const;
    ZChart::HX::HXTraceSeriesStore* traceSeriesStore() const;
    QPushButton* actionButton() const { return _remove_button; }

public slots:
    void slotUiActionButtonPressed() override;

private:
    void unbindTraceSeriesStore();
    void updateSeriesColor(ZData::HX::EHXScanChannels channel);
    void updateVisibilityIcon(ZData::HX::EHXScanChannels channel);
    ZData::HX::EHXScanChannels viewChannel() const;

    // Guarded: the view drops a trace's store when the trace goes.
    QPointer<ZChart::HX::ZHXChartView> _chart_view;
    QPointer<ZChart::HX::HXTraceSeriesStore> _trace_series_store;
};

} // namespace Ui::Components::HX
