#pragma once

#include <QtGlobal>

// Index and visibility rules that the marks of every vector mode share.
namespace ZChart::Marks {

// Nearest index on a grid of points lo, lo + step, ... up to last: the value is first limited to
// [lo, hi], halves round away from zero. A grid without a second point, a step that is not a positive
// finite number and a value that is not a number all give 0; +infinity gives last.
int nearestGridIndex(double value, double lo, double hi, double step, int last);

// Index on a frequency range of count points from start to stop (MHz); a zero span keeps a minimum step
// of 1e-9 MHz.
int frequencyIndex(double value, double start, double stop, int count);

// Index on the transformed distance-to-fault vector, whose length is the smallest power of two not below
// count, over the axis limits lo .. hi.
int dtfIndex(double value, double lo, double hi, int count);
// Length of that vector.
int dtfLength(int count);

// Whether a point lies within the axis ranges widened on each side by a fraction of their spans.
bool insideWindow(double px, double py, double x0, double x1, double y0, double y1, double wx, double wy);

} // namespace ZChart::Marks
