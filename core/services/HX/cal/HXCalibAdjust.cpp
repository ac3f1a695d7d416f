/*
 * Constructs the two-port kit holder: it logs the step, then has the base set up the standards
 * folder under the calibration root.
 */
#include "core/services/HX/cal/HXCalibAdjust.h"

#include "core/common/Utility.h"

namespace ZData::HX::CAL {

HXCalibAdjust::HXCalibAdjust(const QString& calib_root_dir)
{
    ZCore::Utility::logStep(tag(), "ZData::HX::CAL::HXCalibAdjust::HXCalibAdjust");
    initDirs(calib_root_dir, "ZData::HX::CAL::HXCalibAdjust::initDirs");
}

HXCalibAdjust::~HXCalibAdjust() = default;

} // namespace ZData::HX::CAL
