/*
 * Two-port device parameters as a singleton over the shared vector parameters; its private
 * constructor and the befriended template leave creation to that template alone.
 */
#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASVectorDeviceParams.h"

namespace ZData::HX {

// Device parameters of the two-port class.
class SHXDeviceParams : public ZData::Abstract::ASVectorDeviceParams,
                        public ZCore::TSingleton<SHXDeviceParams> {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXDeviceParams>;

public:
    ~SHXDeviceParams() override;

    QString tag() const override;

private:
    SHXDeviceParams();
};

} // namespace ZData::HX
