#include "core/services/TQ/cal/STQCalibration.h"

#include "core/common/ZAssert.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/TQCalibCorrection.h"

namespace ZData::TQ {

STQCalibration::STQCalibration()
{
    STQCalibration::unloadResources();
}

QString STQCalibration::tag() const
{
    return QStringLiteral("STQCalibration");
}

void STQCalibration::unloadResources()
{
    _band_edges.clear();
    _adjust.reset();
}

void STQCalibration::applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length)
{
    if (_active_data->getRange().isEmpty())
        return;
    const DS::TQRangeSliced* scan_range = STQDataScan::instance().getRangeSliced();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return;
    CAL::TQCalibCorrection::TContext context;
    context.grid = TCalibGrid::fromSlicer(*scan_range);
    context.data = _active_data.get();
    context.band_edges = &_band_edges;
    context.standards = _adjust && _adjust->isStandardsLoaded() ? _adjust->getStandards() : nullptr;
    CAL::TQCalibCorrection::applyCalibration(context, points, start_idx, length);
}

} // namespace ZData::TQ
