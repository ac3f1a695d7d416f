/*
 * Copies channels of the running scan into a trace through the host and then puts the copied
 * points on the scan range's frequency grid. It does this one channel at a time.
 */
#include "core/services/HX/trm/fill/HXTracesFill.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/IHXTracesHost.h"
#include "core/services/abstract/trm/TraceGrid.h"

namespace ZData::HX::TrM::Fill {

void fillChannels(IHXTracesHost* host, HXTraceData* trace, std::initializer_list<quint16> channels)
{
    Z_ASSERT((host) != nullptr);
    // A null host or trace returns without touching the trace, and so does a null scan range.
    if (host == nullptr || trace == nullptr)
        return;
    const ZData::DS::ARangeSliced* scan_range = host->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return;
    // The trace's declared point count caps each channel's copy, and the channel number is cast
    // directly to EHXScanChannels.
    const quint32 n = trace->getPoints();
    for (quint16 channel : channels) {
        QVector<ZData::TScanPoint>& points = trace->getChannelData(channel);
        host->copyScanData(EHXScanChannels(channel), n, points);
        ZData::Abstract::TraceGrid::placeOnGrid(*scan_range, n, points);
    }
}

} // namespace ZData::HX::TrM::Fill
