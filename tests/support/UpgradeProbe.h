#pragma once

#include "support/LogCapture.h"

#include "core/managers/stm/ZSettings.h"

#include <QStringList>
#include <memory>

// Reading back what a settings upgrade did to a profile.
namespace TqsTest {

inline std::unique_ptr<ZCore::ZSettings> parseProfile(const QString& text)
{
    auto settings = std::make_unique<ZCore::ZSettings>();
    settings->parseRaw(text);
    return settings;
}

// The key of the group at the path from the root ("Charts/UL"): "<missing>" when absent, "<no group>"
// without the group, the scalar's text otherwise.
inline QString profileValue(ZCore::ZSettings& settings, const QString& path, const QString& key)
{
    settings.endAllGroups();
    for (const QString& group : path.split('/')) {
        if (!settings.value(group).IsMap()) {
            settings.endAllGroups();
            return QStringLiteral("<no group>");
        }
        settings.beginGroup(group);
    }
    const YAML::Node node = settings.value(key);
    settings.endAllGroups();
    if (!node.IsDefined() || node.IsNull())
        return QStringLiteral("<missing>");
    return node.as<QString>(QStringLiteral("<not text>"));
}

// The entry lines of the transforms that ran, in order.
inline QStringList transformSteps(const LogCapture& log)
{
    return log.textsStartingWith(QtDebugMsg, QStringLiteral("StTransform-"));
}

} // namespace TqsTest
