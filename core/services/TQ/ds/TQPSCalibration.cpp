/*
 * Calibration step of the reflection pipeline. Both the default and the services constructors
 * delegate to the pointer constructor. execute passes the whole point vector, from index 0, to the
 * correction service, which corrects it in place.
 */
#include "core/services/TQ/ds/TQPSCalibration.h"

#include "core/common/ZAssert.h"
#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/TQ/ds/TTQStepServices.h"

namespace ZData::TQ::DS {

TQPSCalibration::TQPSCalibration() : TQPSCalibration(TTQStepServices::presetCalibration()) {}

TQPSCalibration::TQPSCalibration(const TTQStepServices& services) : TQPSCalibration(services.tq_calib) {}

TQPSCalibration::TQPSCalibration(ITQCalibrationCorrection* tq_calib) : _tq_calib(tq_calib)
{
    Z_ASSERT((_tq_calib) != nullptr);
}

void TQPSCalibration::execute(QVector<TScanPoint>& data)
{
    // Without a service, the points pass through uncorrected.
    if (_tq_calib)
        _tq_calib->applyCalibration(data, 0, static_cast<quint16>(data.size()));
}

} // namespace ZData::TQ::DS
