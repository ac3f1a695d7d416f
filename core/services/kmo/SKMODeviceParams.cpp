/*
 * Parses the device options that only the spectrum class has: the largest slice point count, the
 * RF inputs, the RF input ports and the generator's RF outputs; every other option goes to the
 * shared scan parameters. The three parsers exist only between loadResources and unloadResources,
 * so the constructor unloads at once and the object starts without them. clearData forgets the
 * parsed values together with the base's values.
 */
#include "core/services/kmo/SKMODeviceParams.h"

#include "core/common/ZAssert.h"
#include "core/managers/dm/EDeviceOptions.h"

namespace ZData::KMO {

SKMODeviceParams::SKMODeviceParams() : ASScanDeviceParams("ZData::KMO::SKMODeviceParams")
{
    // The qualified name binds the call to this class's unloadResources, which is also what runs
    // during construction.
    SKMODeviceParams::unloadResources();
}

SKMODeviceParams::~SKMODeviceParams() = default;

QString SKMODeviceParams::tag() const
{
    return QStringLiteral("SKMODeviceParams");
}

void SKMODeviceParams::clearData()
{
    ASScanDeviceParams::clearData();
    _max_slice_points.reset();
    _rf_inputs.clear();
    _rf_outputs.clear();
    _rf_input_ports.clear();
}

TParsedParam SKMODeviceParams::parseOption(EDeviceOptions option, const QVector<QStringRef>& values)
{
    switch (option) {
    case EDeviceOptions::MAX_SLICE_POINTS: {
        Z_ASSERT((_p_pc) != nullptr);
        const ZData::DP::DPParsePC spare;
        return toParsed(parserOf(_p_pc, spare).parse(values, &_max_slice_points));
    }
    case EDeviceOptions::RF_INPUT:
    case EDeviceOptions::RF_INPUT_PORTS: {
        Z_ASSERT((_p_rfi) != nullptr);
        const ZData::DP::DPParseRFI spare;
        // Both options share the RF input parser; only the buffer that receives the values
        // differs.
        QByteArray* target = option == EDeviceOptions::RF_INPUT ? &_rf_inputs : &_rf_input_ports;
        return toParsed(parserOf(_p_rfi, spare).parse(values, target));
    }
    case EDeviceOptions::RF_OUTPUT: {
        Z_ASSERT((_p_rfo) != nullptr);
        const ZData::DP::DPParseRFO spare;
        return toParsed(parserOf(_p_rfo, spare).parse(values, &_rf_outputs));
    }
    default:
        return ASScanDeviceParams::parseOption(option, values);
    }
}

void SKMODeviceParams::loadResources()
{
    ASScanDeviceParams::loadResources();
    _p_pc = std::make_unique<ZData::DP::DPParsePC>();
    _p_rfi = std::make_unique<ZData::DP::DPParseRFI>();
    _p_rfo = std::make_unique<ZData::DP::DPParseRFO>();
}

void SKMODeviceParams::unloadResources()
{
    // Parsers are released before the base unloads, the reverse of the order in loadResources.
    _p_pc.reset();
    _p_rfi.reset();
    _p_rfo.reset();
    ASScanDeviceParams::unloadResources();
}

} // namespace ZData::KMO
