/*
 * Chooses the emulated instrument's dialect from its device type code. Unknown types get a bare
 * dialect with no options that answers nothing.
 */
#include "EmuDialect.h"

#include "EmuAnalyzerDialect.h"
#include "EmuReflectometerDialect.h"
#include "EmuTwoPortDialect.h"

namespace TqsTest {

namespace {

class EmuBareDialect : public EmuDialect {
public:
    QString name() const override { return QStringLiteral("bare"); }
    QString defaultOptions() const override { return {}; }
    bool handle(const EmuFrame&, EmuReply&) override { return false; }
};

} // namespace

// By default a dialect leaves the reply untouched and returns false.
bool EmuDialect::makeCountAbsurd(EmuReply&, quint32) const
{
    return false;
}

// Types 8 and 9 make a reflectometer, 23, 100 and 107 a two-port, and seven codes an analyzer. Any
// other code, 0 included, falls to the bare dialect.
std::unique_ptr<EmuDialect> EmuDialect::create(quint16 typeCode, const EmuDut& dut)
{
    switch (typeCode) {
    case 8:
    case 9:
        return std::make_unique<EmuReflectometerDialect>(typeCode, dut);
    case 23:
    case 100:
    case 107:
        return std::make_unique<EmuTwoPortDialect>(typeCode, dut);
    case 104:
    case 108:
    case 120:
    case 124:
    case 129:
    case 131:
    case 133:
        return std::make_unique<EmuAnalyzerDialect>(typeCode, dut);
    default:
        break;
    }
    return std::make_unique<EmuBareDialect>();
}

} // namespace TqsTest
