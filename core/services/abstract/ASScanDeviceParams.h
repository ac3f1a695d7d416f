#pragma once

#include "core/managers/dp/DPParseBW.h"
#include "core/managers/dp/DPParseSR.h"
#include "core/services/abstract/ASDeviceParams.h"

#include <QByteArray>
#include <QVector>
#include <memory>
#include <optional>

namespace ZData {
enum class EDeviceOptions : quint32;
}

namespace ZData::Abstract {

// Device parameters every sweeping mode reads: the scan range limits and the bandwidths. A mode adds
// its own options through parseOption. Every value is empty until its option arrives and again after
// each start-up of a connection.
class ASScanDeviceParams : public ASDeviceParams {
    Q_OBJECT

public:
    ~ASScanDeviceParams() override;

    void clearData() override;
    // Only a key whose text is exactly that of a known option is parsed: other keys share the hashes
    // ("R2" and "QB" hash like "PR").
    TParsedParam parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values) override;

    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    // In Hz, in the order the instrument lists them; a bandwidth index selects one.
    const QVector<float>& getBandwidths() const { return _bandwidths; }

protected:
    // scope: the qualified class name the life-cycle lines carry. The derived constructor runs
    // unloadResources, the base's being no override yet.
    explicit ASScanDeviceParams(const char* scope);

    // Parses an option whose key text matched; the base knows SR and BW, a mode handles its own
    // options first and hands the rest here.
    virtual TParsedParam parseOption(EDeviceOptions option, const QVector<QStringRef>& values);

    QByteArray scoped(const char* step) const;

    // The parser itself, or a stand-in while the service is unloaded: parsers hold no state.
    template <typename Parser>
    static const Parser& parserOf(const std::unique_ptr<Parser>& owned, const Parser& spare)
    {
        return owned ? *owned : spare;
    }
    static TParsedParam toParsed(const ZData::DP::TParseResult& result)
    {
        return result.ok ? TParsedParam{result.option, true} : TParsedParam{};
    }

private:
    QByteArray _scope;
    std::unique_ptr<ZData::DP::DPParseSR> _p_sr;
    std::unique_ptr<ZData::DP::DPParseBW> _p_bw;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    QVector<float> _bandwidths;
};

} // namespace ZData::Abstract
