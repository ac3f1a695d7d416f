#pragma once

#include <QPixmap>
#include <QtGlobal>
#include <array>

namespace UI::UIConfig {

// Place of one chart view in the chart grid; row -1 hides the view (the other fields are then 0).
struct TChartArrangeCell {
    qint8 row = -1;
    qint8 col = 0;
    qint8 row_span = 0;
    qint8 col_span = 0;

    bool isHidden() const { return row < 0; }
    bool operator==(const TChartArrangeCell& other) const
    {
        return row == other.row && col == other.col && row_span == other.row_span &&
               col_span == other.col_span;
    }
};

// One way of placing the four chart views of a preset, with its picture for the arrangement selectors.
struct TChartArrange {
    QPixmap icon;
    std::array<TChartArrangeCell, 4> cells;
};

} // namespace UI::UIConfig
