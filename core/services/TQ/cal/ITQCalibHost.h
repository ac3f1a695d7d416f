#pragma once

#include <QString>

namespace ZData::TQ::CAL {

class TQCalibAdjust;
class TQCalibData;

// What the calibration formatter and transfer take from the calibration service that owns them.
class ITQCalibHost {
public:
    virtual ~ITQCalibHost() = default;

    // The active calibration: written by a save and a send, filled by a read from a user slot.
    virtual TQCalibData* getCalibData() = 0;
    // The factory calibration, filled by a read from slot 0.
    virtual TQCalibData* getFactoryCalibData() = 0;
    // The calibration kit holder, whose loaded kit a save names; may be null.
    virtual TQCalibAdjust* getCalibAdjust() = 0;
    // The bandwidth index a calibration read from the instrument belongs to.
    virtual quint8 getBandwidthIdx() const = 0;
    // Identifier of the connected instrument: a file is loadable only while its instrument is
    // connected, and a save carries it.
    virtual QString getConnectedDeviceId() const = 0;
};

} // namespace ZData::TQ::CAL
