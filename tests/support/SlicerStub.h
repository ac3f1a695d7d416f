#pragma once

#include <QtGlobal>

namespace TqsTest {

// Stands in for the range slicer of a running scan where only its range is read.
struct SlicerStub {
    struct Frequency {
        double value;
        double hz() const { return value; }
    };

    Frequency start;
    Frequency stop;
    quint32 points;
    const Frequency& getStartFreq() const { return start; }
    const Frequency& getStopFreq() const { return stop; }
    quint32 getPoints() const { return points; }
};

} // namespace TqsTest
