#pragma once

#include <QString>

namespace ZData::HX::CAL {

class HXCalibAdjust;
class HXCalibData;

// What the calibration formatter takes from the calibration service that owns it.
class IHXCalibFileHost {
public:
    virtual ~IHXCalibFileHost() = default;

    // The active calibration, written by a save; null while the service is unloaded.
    virtual HXCalibData* getCalibData() = 0;
    // The calibration kit holder, whose loaded kit a save names; may be null.
    virtual HXCalibAdjust* getCalibAdjust() = 0;
    // Identifier of the connected instrument: a file is loadable only while its instrument is
    // connected, and a save carries it.
    virtual QString getConnectedDeviceId() const = 0;
};

} // namespace ZData::HX::CAL
