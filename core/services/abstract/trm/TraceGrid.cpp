/*
 * Trims copied scan points to a trace's count and gives them the range grid's frequencies by
 * index.
 */
#include "core/services/abstract/trm/TraceGrid.h"

#include "core/services/abstract/ds/ARangeSliced.h"

#include <algorithm>

namespace ZData::Abstract::TraceGrid {

void placeOnGrid(const ZData::DS::ARangeSliced& range, quint32 count, QVector<ZData::TScanPoint>& points)
{
    if (quint32(points.size()) > count)
        points.resize(int(count));
    QVector<quint64> grid;
    range.fillFrequencies(grid);
    // Points are not padded: with 201 points and a 101-point grid, only the first 101 get grid
    // frequencies and the rest keep the scan's.
    const int with_frequency = std::min(points.size(), grid.size());
    for (int i = 0; i < with_frequency; ++i)
        points[i].frequency = grid.at(i);
}

} // namespace ZData::Abstract::TraceGrid
