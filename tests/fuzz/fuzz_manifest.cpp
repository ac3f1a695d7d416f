// The update manifest as the server may send it: YAML text, a channel section, the installer record.
// Oracle: no exception leaves the parse; a usable digest is exactly 64 lower-case hexadecimal digits;
// a readable version prints and reads back the same.
#include "FuzzEnvironment.h"

#include "app/updater/TUpdateInfo.h"
#include "core/managers/stm/ZSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    ZCore::ZSettings manifest;
    manifest.parseRaw(QString::fromUtf8(FuzzEnvironment::bytes(data, size)));
    for (const char* channel : {"release", "dev"}) {
        ZCore::ZSettings section;
        manifest.cloneCurrentInto(&section);
        section.beginGroup(QString::fromLatin1(channel));
        const ZApp::Updater::TUpdateInfo info = ZApp::Updater::TUpdateInfo::read(section);
        if (info.hasUsableHash()) {
            if (info.hash.size() != 64 || info.hash.toLower() != info.hash ||
                QByteArray::fromHex(info.hash).toHex() != info.hash)
                FuzzEnvironment::fail("a digest that cannot be checked counts as usable");
        }
        if (!info.version.isFailed() && ZCore::TVersion(info.version.toString()) != info.version)
            FuzzEnvironment::fail("a version does not read back as printed");
    }
    return 0;
}
