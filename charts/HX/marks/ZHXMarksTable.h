/*
 * Declares the marks table of the HX (two-port) chart view as a subclass of the TMarksTable
 * template, filled in with the HX view, marks store, mark and mark type. The class adds only its
 * tag and its scope name to the base.
 */
#pragma once

#include "charts/HX/EHXMarkType.h"
#include "charts/abstract/marks/TMarksTable.h"

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;
class ZHXMarksStore;

} // namespace ZChart::HX

// An extern template declaration stops each file that includes this header from instantiating the
// template, so the explicit instantiation must be defined in exactly one unit.
extern template class ZChart::Marks::TMarksTable<ZChart::HX::ZHXChartView, ZChart::HX::ZHXMarksStore,
                                                 ZChart::HX::ZHXMark, ZChart::HX::EHXMarkType>;

namespace ZChart::HX {

using ZHXMarksTableBase = Marks::TMarksTable<ZHXChartView, ZHXMarksStore, ZHXMark, EHXMarkType>;

// The marks table of a two-port chart view.
class ZHXMarksTable : public ZHXMarksTableBase {
    Q_OBJECT

public:
    explicit ZHXMarksTable(ZHXChartView* chart_view);
    ~ZHXMarksTable() override;

    QString tag() const override;

protected:
    // The scope is the class's fully qualified name, given as a static string.
    const char* scope() const override { return "ZChart::HX::ZHXMarksTable"; }
};

} // namespace ZChart::HX
