// Answers of the maker's server and the version text an "#OK:" answer carries. Oracle: an error holds
// one of the server's own codes; a readable version prints and reads back the same and sorts above
// the unreadable one.
#include "FuzzEnvironment.h"

#include "core/common/TVersion.h"
#include "core/managers/EServerCommands.h"
#include "core/managers/TServerAnswer.h"

using ZData::EServerCommands;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    const ZData::TServerAnswer answer = ZData::TServerAnswer::read(FuzzEnvironment::bytes(data, size));
    if (!answer.ok) {
        switch (static_cast<EServerCommands>(answer.code)) {
        case EServerCommands::E_UNKNOWN:
        case EServerCommands::E_SIGNATURE:
        case EServerCommands::E_EMPTY_DATA:
        case EServerCommands::E_UNKOWN_PROGRAM_TYPE:
        case EServerCommands::E_UPDATE_NOT_AVAILABLE:
        case EServerCommands::E_BIN_NOT_FOUND:
            return 0;
        default:
            FuzzEnvironment::fail("an error answer carries a code the server never sends");
        }
    }
    const ZCore::TVersion version(answer.message);
    if (version.isFailed())
        return 0;
    if (ZCore::TVersion(version.toString()) != version)
        FuzzEnvironment::fail("a version does not read back as printed");
    if (!(version < ZCore::TVersion::failed()) || ZCore::TVersion::failed() < version)
        FuzzEnvironment::fail("a readable version does not sort below the unreadable one");
    return 0;
}
