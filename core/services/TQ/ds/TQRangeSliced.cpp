/*
 * Gives the base range slicer the reflectometer's default limits in MHz, each passed with a factor
 * of 1000000. It maps reclamp, revert and slicing setup onto single base calls.
 */
#include "core/services/TQ/ds/TQRangeSliced.h"

namespace ZData::TQ::DS {

TQRangeSliced::TQRangeSliced()
    : ARangeSliced(ZCore::TFrequency(MIN_LIMIT_MHZ, 1000000), ZCore::TFrequency(MAX_LIMIT_MHZ, 1000000))
{
}

QString TQRangeSliced::tag() const
{
    return QStringLiteral("TQRangeSliced");
}

void TQRangeSliced::reclamp(bool emit_signal)
{
    reapplyRange(emit_signal);
}

void TQRangeSliced::revert()
{
    revertToLastPointIndex();
}

void TQRangeSliced::setupSlicing()
{
    setSlicePoints(SLICE_POINTS);
}

} // namespace ZData::TQ::DS
