#pragma once

#include "core/services/abstract/AService.h"

#include <QObject>

namespace ZData::Abstract {

// Role interface of the calibration services.
class ASCalibration : public QObject, public ZCore::Abstract::AService {
    Q_OBJECT

public:
    explicit ASCalibration(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // A calibration, or the read of a stored one, starts.
    void signalStartedCalibration();
    // It ended, successfully or not.
    void signalFinishedCalibration();
    // A standard or a through is being measured (true) or no longer, however it ended (false): the
    // scan's grid must not change meanwhile.
    void signalMeasuringStandard(bool measuring);
};

} // namespace ZData::Abstract
