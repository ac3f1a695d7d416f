#pragma once

#include "charts/TQ/ETQMarkType.h"
#include "charts/abstract/marks/TMarksTable.h"

namespace ZChart::TQ {
class ZTQChartView;
class ZTQMark;
class ZTQMarksStore;
} // namespace ZChart::TQ

extern template class ZChart::Marks::TMarksTable<ZChart::TQ::ZTQChartView, ZChart::TQ::ZTQMarksStore,
                                                 ZChart::TQ::ZTQMark, ZChart::TQ::ETQMarkType>;

namespace ZChart::TQ {

using ZTQMarksTableBase = Marks::TMarksTable<ZTQChartView, ZTQMarksStore, ZTQMark, ETQMarkType>;

// The marks table of a reflectometer chart view.
class ZTQMarksTable : public ZTQMarksTableBase {
    Q_OBJECT

public:
    // Without a parent: the view's proxy widget owns the table.
    explicit ZTQMarksTable(ZTQChartView* chart_view);
    ~ZTQMarksTable() override;

    QString tag() const override;

protected:
    const char* scope() const override { return "ZChart::TQ::ZTQMarksTable"; }
};

} // namespace ZChart::TQ
