#pragma once

#include "charts/KMO/EKMOChartTargetLabels.h"
#include "ui/components/KMO/KMOMarkToolbox.h"
#include "ui/controllers/abstract/TMarkersPgController.h"

namespace Controller::KMO {

// What the spectrum markers page is made of: the toolbox's mode, with the view's marks series, which also
// carries the entry's text so that the view knows a mark for the holder's curve.
struct KMOMarkersMode : Ui::Components::KMO::KMOMarkToolboxMode {
    using Toolbox = Ui::Components::KMO::KMOMarkToolbox;
    using TargetLabels = ZChart::KMO::EKMOChartTargetLabels;
    static constexpr const char* QUALIFIED_NAME = "Controller::KMO::PCKMOMarkers";
    static constexpr const char* RANGE_WITHOUT_VIEW_WARNING = ">> updateAddMarkValidator(): chart view null";

    static quint16 marksSeriesIndex(const View& view) { return view.getMarkSeriesIdx(); }
    static void setMarksSeries(View& view, quint16 series_index, const QString& text)
    {
        view.setMarkSeriesIdx(series_index);
        view.setMarkSeriesName(text);
    }
};

// The spectrum markers page.
class PCKMOMarkers : public Controller::Abstract::TMarkersPgController<KMOMarkersMode> {
    Q_OBJECT

public:
    PCKMOMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOMarkers() override;

    // The list keeps one holder entry, at the end, while the traces store holds the holder: entries after
    // it then stand for the traces loaded after the holder, as the view counts its series.
    void slotLoadedTraceHolder(int new_trace_data_index);
    void slotRemovingTraceHolder(int removing_trace_data_index);

protected:
    TWidgets pageWidgets() const override;
    bool loadConnections() override;
};

} // namespace Controller::KMO
