#pragma once

#include "core/managers/dp/DPParsePR.h"
#include "core/services/abstract/ASScanDeviceParams.h"

#include <memory>
#include <optional>

namespace ZData::Abstract {

// Device parameters of the vector modes: the scan range limits, the bandwidths and the number of
// presets the instrument reports.
class ASVectorDeviceParams : public ASScanDeviceParams {
    Q_OBJECT

public:
    ~ASVectorDeviceParams() override;

    void clearData() override;

    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint32>& getPresetsCount() const { return _presets_count; }

protected:
    explicit ASVectorDeviceParams(const char* scope);

    TParsedParam parseOption(EDeviceOptions option, const QVector<QStringRef>& values) override;

private:
    std::unique_ptr<ZData::DP::DPParsePR> _p_pr;
    std::optional<quint32> _presets_count;
};

} // namespace ZData::Abstract
