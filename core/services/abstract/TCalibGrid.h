#pragma once

#include <QtGlobal>

namespace ZData {

// The grid of a running scan as its range slicer holds it: the values a correction needs to place
// each point against a calibrated range.
struct TCalibGrid {
    double start = 0.0; // Hz
    double stop = 0.0;  // Hz
    double step = 0.0;  // Hz
    quint32 points = 0;

    // From a slicer with getStartFreq(), getStopFreq() and getStep() (frequencies with hz()) and
    // getPoints().
    template <typename TSlicer> static TCalibGrid fromSlicer(const TSlicer& slicer)
    {
        return {slicer.getStartFreq().hz(), slicer.getStopFreq().hz(), slicer.getStep().hz(),
                static_cast<quint32>(slicer.getPoints())};
    }

    // Frequency of point i as the corrections compute it: the offset in double, then both parts in
    // float. The point's own frequency field is not used.
    float frequencyAt(int i) const
    {
        return static_cast<float>(static_cast<double>(i) * step) + static_cast<float>(start);
    }
};

} // namespace ZData
