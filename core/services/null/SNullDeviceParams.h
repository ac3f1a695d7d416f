#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASDeviceParams.h"

namespace ZData::NullImpl {

// Device parameters role of the device classes that use no option: every entry fails to parse.
class SNullDeviceParams : public ZData::Abstract::ASDeviceParams,
                          public ZCore::TSingleton<SNullDeviceParams> {
    Q_OBJECT
    friend class ZCore::TSingleton<SNullDeviceParams>;

public:
    QString tag() const override;

    void clearData() override {}
    TParsedParam parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values) override;

private:
    SNullDeviceParams();
};

} // namespace ZData::NullImpl
