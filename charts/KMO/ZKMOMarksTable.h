#pragma once

#include "charts/KMO/EKMOMarkType.h"
#include "charts/abstract/marks/TMarksTable.h"

namespace ZChart::KMO {
class ZKMOChartView;
class ZKMOMark;
class ZKMOMarksStore;
} // namespace ZChart::KMO

extern template class ZChart::Marks::TMarksTable<ZChart::KMO::ZKMOChartView, ZChart::KMO::ZKMOMarksStore,
                                                 ZChart::KMO::ZKMOMark, ZChart::KMO::EKMOMarkType>;

namespace ZChart::KMO {

using ZKMOMarksTableBase = Marks::TMarksTable<ZKMOChartView, ZKMOMarksStore, ZKMOMark, EKMOMarkType>;

// The marks table of a spectrum chart view.
class ZKMOMarksTable : public ZKMOMarksTableBase {
    Q_OBJECT

public:
    // Without a parent: the view's proxy widget owns the table. The view's marks store exists already.
    explicit ZKMOMarksTable(ZKMOChartView* chart_view);
    ~ZKMOMarksTable() override;

    QString tag() const override;

    // Size and place in the plot area.
    void placeTable();
    // After new data: the minimum and maximum marks move, every mark re-reads its point, the rows follow.
    void updateMarksPositions() { updateMarks(); }
    // After a range change: the minimum and maximum marks move, the others find their frequency again.
    void restoreMarksPositions() { relocateMarks(); }
    void refreshText() { refreshRows(); }

protected:
    const char* scope() const override { return "ZChart::KMO::ZKMOMarksTable"; }
    // As wide as its text.
    int narrowestWidth() const override { return 0; }
    // The live scan from the view's extrema; a stored trace or the holder from its drawn series.
    bool seriesExtrema(int series_idx, std::pair<int, int>& extrema) const override;
};

} // namespace ZChart::KMO
