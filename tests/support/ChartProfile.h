#pragma once

// The live profile as the chart view tests of the vector modes read and change it.
#include "core/common/YamlQString.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include "support/AppHarness.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace TqsTest::ChartProfile {

inline ZCore::ZSettings& live()
{
    return *ZCore::MSettings::instance().settings();
}

inline void restore()
{
    ZCore::MSettings::instance().requestImmediateRestore();
}

inline void save()
{
    ZCore::MSettings::instance().requestImmediateSave();
}

inline YAML::Node corner(int index)
{
    return AppHarness::chartCorner(index);
}

inline bool setCorner(int index, const QString& yaml)
{
    return AppHarness::replaceChartCorner(index, yaml);
}

// The traces service's list of files in the live profile.
inline void setLoadedList(const QStringList& paths)
{
    live().beginGroup(QStringLiteral("Traces"));
    live().remove(QStringLiteral("loaded"));
    live().beginWriteArray(QStringLiteral("loaded"));
    for (int i = 0; i < paths.size(); ++i) {
        live().setArrayIndex(i);
        live().setValue(QStringLiteral("path"), paths.at(i));
    }
    live().endArray();
    live().endGroup();
}

// Writes keys into the upper-left corner of a class's stored profile while another class is active: the
// class's views read them at their first restore after a switch back.
inline bool setStoredUpperLeft(const QString& class_name, const QList<QPair<QString, quint16>>& values)
{
    ZCore::ZSettings profile(ZCore::MSettings::instance().getProfilesRootDir() + QLatin1Char('/') +
                             class_name + QStringLiteral("/current.yaml"));
    profile.beginGroup(QStringLiteral("Charts"));
    profile.beginGroup(QStringLiteral("UL"));
    for (const auto& entry : values)
        profile.setValue(entry.first, entry.second);
    profile.endGroup();
    profile.endGroup();
    return profile.flush();
}

inline QStringList keysOf(const YAML::Node& map)
{
    QStringList keys;
    for (const auto& entry : map)
        keys << entry.first.as<QString>();
    return keys;
}

} // namespace TqsTest::ChartProfile
