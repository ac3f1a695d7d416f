#pragma once

#include "core/managers/dp/DPParseBW.h"
#include "core/managers/dp/DPParsePR.h"
#include "core/managers/dp/DPParseSR.h"
#include "core/services/abstract/ASDeviceParams.h"

#include <QByteArray>
#include <QVector>
#include <memory>
#include <optional>

namespace ZData::Abstract {

// Device parameters of the vector modes: the scan range limits, the number of presets and the
// bandwidths the instrument reports. Every value is empty until its option arrives and again after
// each start-up of a connection.
class ASVectorDeviceParams : public ASDeviceParams {
    Q_OBJECT

public:
    ~ASVectorDeviceParams() override;

    void clearData() override;
    TParsedParam parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values) override;

    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    const std::optional<quint32>& getPresetsCount() const { return _presets_count; }
    // In Hz, in the order the instrument lists them; a bandwidth index selects one.
    const QVector<float>& getBandwidths() const { return _bandwidths; }

protected:
    // scope: the qualified class name the life-cycle lines carry. The derived constructor runs
    // unloadResources, the base's being no override yet.
    explicit ASVectorDeviceParams(const char* scope);

private:
    QByteArray scoped(const char* step) const;

    QByteArray _scope;
    std::unique_ptr<ZData::DP::DPParseSR> _p_sr;
    std::unique_ptr<ZData::DP::DPParsePR> _p_pr;
    std::unique_ptr<ZData::DP::DPParseBW> _p_bw;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    std::optional<quint32> _presets_count;
    QVector<float> _bandwidths;
};

} // namespace ZData::Abstract
