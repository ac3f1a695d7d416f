#include "core/services/kmo/SKMOCalibration.h"

#include "core/common/ZAssert.h"

#include <algorithm>

namespace ZData::KMO {

SKMOCalibration::SKMOCalibration()
{
    SKMOCalibration::unloadResources();
}

SKMOCalibration::~SKMOCalibration() = default;

QString SKMOCalibration::tag() const
{
    return QStringLiteral("SKMOCalibration");
}

void SKMOCalibration::loadResources()
{
    logStep("ZData::KMO::SKMOCalibration::loadResources");
    _calib_data = std::make_unique<TKMOCalibData>();
}

void SKMOCalibration::unloadResources()
{
    logStep("ZData::KMO::SKMOCalibration::unloadResources");
    _calib_data.reset();
}

bool SKMOCalibration::isCalibrated() const
{
    Z_ASSERT((_calib_data) != nullptr);
    return _calib_data && _calib_data->calibrated != 0;
}

void SKMOCalibration::applyCalibration(QVector<DS::KMOScanPoint>& points, quint16 start, quint16 count) const
{
    const auto end = static_cast<quint16>(start + count);
    if (!_calib_data || end <= start)
        return;
    // The table and the points both bound the loop: a reply longer than the table stays uncorrected.
    const int last = std::min({int(end), TKMOCalibData::LEVELS, points.size()});
    DS::KMOScanPoint* data = points.data();
    for (int i = start; i < last; ++i)
        data[i].level -= _calib_data->levels[size_t(i)];
}

} // namespace ZData::KMO
