#pragma once

#include "core/services/abstract/ds/ARangeSliced.h"

namespace ZData::TQ::DS {

// The reflectometer sweep range and its slices of at most SLICE_POINTS points a request.
class TQRangeSliced : public ZData::DS::ARangeSliced {
    Q_OBJECT

public:
    // The reflectometer's frequency limits until the instrument reports its own.
    static constexpr double MIN_LIMIT_MHZ = 1;
    static constexpr double MAX_LIMIT_MHZ = 6200;
    static constexpr quint16 SLICE_POINTS = 124;

    TQRangeSliced();

    QString tag() const override;

    // Pulls start and stop inside new limits; with emit the slicing restarts.
    void reclamp(bool emit_signal);
    // The slice handed out last was not answered: it is handed out again next.
    void revert();
    // Slices of SLICE_POINTS; no signal.
    void setupSlicing();
};

} // namespace ZData::TQ::DS
