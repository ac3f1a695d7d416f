#pragma once

#include <QtGlobal>

#include <array>

namespace ZData::KMO {

// The through calibration: one reference level per point index of a spectrum range.
struct TKMOCalibData {
    static constexpr int LEVELS = 1000;

    quint8 calibrated = 0;
    std::array<float, LEVELS> levels{};

    // Not calibrated, every level 0.0.
    void clear()
    {
        calibrated = 0;
        levels.fill(0.0f);
    }
};

} // namespace ZData::KMO
