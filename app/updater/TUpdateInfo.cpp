/*
 * Reads one channel section of the update manifest into a TUpdateInfo and checks whether its
 * digest can verify a download.
 */
#include "app/updater/TUpdateInfo.h"

#include "core/managers/stm/ZSettings.h"

namespace ZApp::Updater {

namespace {

constexpr int SHA256_HEX_SIZE = 64;

QString textOf(const ZCore::ZSettings& settings, const QString& key)
{
    const YAML::Node node = settings.value(key);
    // Sequences, maps and missing keys read as empty text rather than being converted.
    return node.IsScalar() ? node.as<QString>() : QString();
}

} // namespace

TUpdateInfo TUpdateInfo::read(ZCore::ZSettings& section)
{
    TUpdateInfo info;
    info.title = textOf(section, QStringLiteral("title"));
    info.desc = textOf(section, QStringLiteral("desc"));
    // The installer fields are read under windows, then x86, within the section.
    section.beginGroup(QStringLiteral("windows"));
    section.beginGroup(QStringLiteral("x86"));
    info.version = ZCore::TVersion::fromPlainText(textOf(section, QStringLiteral("version")),
                                                  ZCore::TVersion::EmptyParts::Refused);
    info.url = textOf(section, QStringLiteral("url"));
    info.hash = textOf(section, QStringLiteral("hash")).toLocal8Bit();
    section.endAllGroups();
    return info;
}

bool TUpdateInfo::hasUsableHash() const
{
    if (hash.size() != SHA256_HEX_SIZE)
        return false;
    for (const char c : hash) {
        // Upper-case letters fail here, so a 64-character upper-case digest is unusable.
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace ZApp::Updater
