/*
 * Declares the reflectometer's device-parameters singleton, which adds only a log tag to the
 * vector device-parameters base.
 */
#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASVectorDeviceParams.h"

namespace ZData::TQ {

// Device parameters of the reflectometer class.
class STQDeviceParams : public ZData::Abstract::ASVectorDeviceParams,
                        public ZCore::TSingleton<STQDeviceParams> {
    Q_OBJECT
    friend class ZCore::TSingleton<STQDeviceParams>;

public:
    ~STQDeviceParams() override;

    QString tag() const override;

private:
    // Private: only the befriended singleton template creates it.
    STQDeviceParams();
};

} // namespace ZData::TQ
