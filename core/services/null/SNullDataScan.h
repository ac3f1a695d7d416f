#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASDataScan.h"

namespace ZData::NullImpl {

// Data scan role of the device classes that sweep nothing: the pause flag and its signals work,
// but no request is ever sent.
class SNullDataScan : public ZData::Abstract::ASDataScan, public ZCore::TSingleton<SNullDataScan> {
    Q_OBJECT
    friend class ZCore::TSingleton<SNullDataScan>;

public:
    QString tag() const override;

    // Overrides of the interface's slots; declared here as plain functions so that the meta-object
    // adds no slots of its own.
    void slotStart() override {}
    void slotStop() override {}
    void slotResetScan() override {}

private:
    SNullDataScan();
};

} // namespace ZData::NullImpl
