#pragma once

#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/THXCalibStandards.h"

#include <complex>

namespace TqsBench {

// A full two-port calibration of smooth made-up standards over [start, stop] Hz, and a kit with
// non-ideal models, shared by the benchmarks that correct sweeps.
inline void fillCalibration(ZData::HX::CAL::HXCalibData& data, ZData::HX::CAL::THXCalibStandards& kit,
                            quint64 start, quint64 stop, int points)
{
    data.getRange(0).setRange(start, stop, points);
    data.getRange(1).setRange(start, stop, points);
    for (int i = 0; i < points; ++i) {
        const float phase = 0.01f * float(i);
        data.getTermArray(0)[i] = std::polar(0.95f, phase);
        data.getTermArray(1)[i] = std::polar(0.93f, phase + 3.1f);
        data.getTermArray(2)[i] = std::polar(0.03f, -phase);
        data.getTermArray(3)[i] = std::polar(0.8f, -phase);
    }
    kit.short_l0 = 20e-12;
    kit.open_c0 = 40e-15;
    kit.load_resistance = 50.0;
    kit.through_delay = 25e-12;
}

} // namespace TqsBench
