#include "app/updater/TUpdateInfo.h"

#include "core/managers/stm/ZSettings.h"

namespace ZApp::Updater {

namespace {

constexpr int SHA256_HEX_SIZE = 64;

QString textOf(const ZCore::ZSettings& settings, const QString& key)
{
    const YAML::Node node = settings.value(key);
    return node.IsScalar() ? node.as<QString>() : QString();
}

// A version text with an empty part ("3..0.0") is no version: read leniently it would be offered as
// another one (3.0.0).
ZCore::TVersion versionOf(const QString& text)
{
    for (const QStringRef& part : text.splitRef(QLatin1Char('.'), Qt::KeepEmptyParts)) {
        if (part.trimmed().isEmpty())
            return ZCore::TVersion::failed();
    }
    return ZCore::TVersion(text);
}

} // namespace

TUpdateInfo TUpdateInfo::read(ZCore::ZSettings& section)
{
    TUpdateInfo info;
    info.title = textOf(section, QStringLiteral("title"));
    info.desc = textOf(section, QStringLiteral("desc"));
    section.beginGroup(QStringLiteral("windows"));
    section.beginGroup(QStringLiteral("x86"));
    info.version = versionOf(textOf(section, QStringLiteral("version")));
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
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace ZApp::Updater
