// The update manifest as the server may send it: YAML text, a channel section, the installer record.
// Oracle: no exception leaves the parse; a usable digest is exactly 64 lower-case hexadecimal digits;
// a readable version has three parts, none empty, and prints and reads back the same.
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
        if (!info.version.isFailed()) {
            for (const char* group : {channel, "windows", "x86"})
                section.beginGroup(QString::fromLatin1(group));
            const YAML::Node node = section.value(QStringLiteral("version"));
            const QString text = node.IsScalar() ? node.as<QString>() : QString();
            const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
            if (parts.size() != 3 || parts.contains(QString()))
                FuzzEnvironment::fail("a version text with an empty part is read as a version");
        }
    }
    return 0;
}
