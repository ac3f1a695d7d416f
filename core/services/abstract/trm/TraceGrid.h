#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract::TraceGrid {

// Points copied from the scan into a trace: cut to the trace's count, and each given the frequency
// of its index on the range's grid (the scan keeps the frequencies of the sweep that measured them).
void placeOnGrid(const ZData::DS::ARangeSliced& range, quint32 count, QVector<ZData::TScanPoint>& points);

} // namespace ZData::Abstract::TraceGrid
