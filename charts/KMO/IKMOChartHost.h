#pragma once

#include "core/services/kmo/ds/EKMORangeNo.h"

#include <QtGlobal>
#include <optional>

namespace QtCharts {
class QValueAxis;
} // namespace QtCharts

namespace ZData::DS {
class ARangeSliced;
} // namespace ZData::DS

namespace ZChart::KMO {

class ZKMOChartConfig;

// What a spectrum chart view lends its axes transformer and scan data processor: its own parts, and
// what they read of the spectrum services for the range the view shows.
class IKMOChartHost {
public:
    virtual ~IKMOChartHost() = default;

    // Exists while the view's resources are loaded.
    virtual ZKMOChartConfig* getConfig() const = 0;
    // The configuration's chart type; 0xFFFF without a configuration.
    virtual quint16 getChartType() const = 0;
    virtual QtCharts::QValueAxis* getAxisX() const = 0;
    virtual QtCharts::QValueAxis* getAxisY() const = 0;
    // The number of the scan range the view shows.
    virtual ZData::KMO::EKMORangeNo getTargetScanRange() const = 0;

    // Whether the view has its data scan service.
    virtual bool hasDataScan() const = 0;
    // The data scan's slice of the target scan range; null without a data scan service or range.
    virtual const ZData::DS::ARangeSliced* getTargetRangeSliced() const = 0;
    // The tracking generator's mode (2: tracking); empty without a generator.
    virtual std::optional<quint8> getGeneratorMode() const = 0;
    // Whether the calibration service holds a calibration; empty without the service.
    virtual std::optional<bool> isCalibrated() const = 0;

    // The levels are relative, in dB: the calibration applies only while the generator tracks. In every
    // other mode they are powers in dBm, whatever calibration is kept.
    bool levelsInDecibel() const
    {
        return getGeneratorMode().value_or(0) == TRACKING_MODE && isCalibrated().value_or(false);
    }

    // The tracking generator's mode whose sweeps the calibration corrects.
    static constexpr quint8 TRACKING_MODE = 2;
};

} // namespace ZChart::KMO
