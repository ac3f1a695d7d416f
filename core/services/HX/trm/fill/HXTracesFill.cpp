#include "core/services/HX/trm/fill/HXTracesFill.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/IHXTracesHost.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <algorithm>

namespace ZData::HX::TrM::Fill {

void fillChannels(IHXTracesHost* host, HXTraceData* trace, std::initializer_list<quint16> channels)
{
    Z_ASSERT((host) != nullptr);
    if (host == nullptr || trace == nullptr)
        return;
    const ZData::DS::ARangeSliced* scan_range = host->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return;
    const quint32 n = trace->getPoints();
    QVector<quint64> grid;
    scan_range->fillFrequencies(grid);
    for (quint16 channel : channels) {
        QVector<ZData::TScanPoint>& points = trace->getChannelData(channel);
        host->copyScanData(EHXScanChannels(channel), n, points);
        if (quint32(points.size()) > n)
            points.resize(int(n));
        const int with_frequency = std::min(points.size(), grid.size());
        for (int i = 0; i < with_frequency; ++i)
            points[i].frequency = grid.at(i);
    }
}

} // namespace ZData::HX::TrM::Fill
