#pragma once

#include "core/common/TSingleton.h"
#include "core/managers/dp/DPParsePC.h"
#include "core/managers/dp/DPParseRFI.h"
#include "core/managers/dp/DPParseRFO.h"
#include "core/services/abstract/ASScanDeviceParams.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace ZData::KMO {

// Device parameters of the spectrum class: besides the scan range and the bandwidths, the largest
// slice, the RF inputs, the generator's RF outputs and the RF input ports ("RFP", read by the RF input
// parser and so announced as RF_INPUT).
class SKMODeviceParams : public ZData::Abstract::ASScanDeviceParams,
                         public ZCore::TSingleton<SKMODeviceParams> {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMODeviceParams>;

public:
    ~SKMODeviceParams() override;

    QString tag() const override;

    void clearData() override;
    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint16>& getMaxSlicePoints() const { return _max_slice_points; }
    const QByteArray& getRFInputs() const { return _rf_inputs; }
    const QByteArray& getRFOutputs() const { return _rf_outputs; }
    const QByteArray& getRFInputPorts() const { return _rf_input_ports; }

protected:
    TParsedParam parseOption(EDeviceOptions option, const QVector<QStringRef>& values) override;

private:
    SKMODeviceParams();

    std::unique_ptr<ZData::DP::DPParsePC> _p_pc;
    std::unique_ptr<ZData::DP::DPParseRFI> _p_rfi;
    std::unique_ptr<ZData::DP::DPParseRFO> _p_rfo;
    std::optional<quint16> _max_slice_points;
    QByteArray _rf_inputs;
    QByteArray _rf_outputs;
    QByteArray _rf_input_ports;
};

} // namespace ZData::KMO
