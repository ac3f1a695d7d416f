/*
 * Creates the kit holder for the reflectometer calibration service and prepares its standards
 * folder under the given calibration root folder.
 */
#include "core/services/TQ/cal/TQCalibAdjust.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"

namespace ZData::TQ::CAL {

TQCalibAdjust::TQCalibAdjust(STQCalibration* tq_calib, const QString& calib_root_dir) : _tq_calib(tq_calib)
{
    ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibAdjust::TQCalibAdjust");
    Z_ASSERT((_tq_calib) != nullptr);
    initDirs(calib_root_dir, "ZData::TQ::CAL::TQCalibAdjust::initDirs");
}

TQCalibAdjust::~TQCalibAdjust() = default;

} // namespace ZData::TQ::CAL
