#pragma once

// The live profile as the chart view tests of the vector modes read and change it.
#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASweepDataScan.h"

#include "support/AppHarness.h"

#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QStringList>
#include <QtCharts/QXYSeries>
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

inline QString storedProfilePath(const QString& class_name)
{
    return ZCore::MSettings::instance().getProfilesRootDir() + QLatin1Char('/') + class_name +
           QStringLiteral("/current.yaml");
}

// Writes keys into the upper-left corner of a class's stored profile while another class is active: the
// class's views read them at their first restore after a switch back. Each of marks_hz becomes an item of
// "Marks", a plain mark at that frequency on the live series.
inline bool setStoredUpperLeft(const QString& class_name, const QList<QPair<QString, quint16>>& values,
                               const QList<quint64>& marks_hz = {})
{
    ZCore::ZSettings profile(storedProfilePath(class_name));
    profile.beginGroup(QStringLiteral("Charts"));
    profile.beginGroup(QStringLiteral("UL"));
    for (const auto& entry : values)
        profile.setValue(entry.first, entry.second);
    if (!marks_hz.isEmpty()) {
        profile.remove(QStringLiteral("Marks"));
        profile.beginWriteArray(QStringLiteral("Marks"));
        for (int i = 0; i < marks_hz.size(); ++i) {
            profile.setArrayIndex(i);
            profile.setValue(QStringLiteral("freq"), marks_hz.at(i));
            profile.setValue(QStringLiteral("mod_type"), quint16(0xFFFF));
        }
        profile.endArray();
    }
    profile.endGroup();
    profile.endGroup();
    return profile.flush();
}

// The upper-left corner of a class's stored profile, as its file holds it.
inline YAML::Node storedUpperLeft(const QString& class_name)
{
    ZCore::ZSettings profile(storedProfilePath(class_name));
    profile.beginGroup(QStringLiteral("Charts"));
    YAML::Node group = profile.value(QStringLiteral("UL"));
    profile.endGroup();
    return group;
}

// The frequencies of a marks store's marks, in Hz, in store order.
template <typename MarksStore> QList<quint64> frequenciesOf(const MarksStore& store)
{
    QList<quint64> frequencies;
    for (int i = 0; i < store.count(); ++i)
        frequencies << quint64(store.getMark(i)->getState()->getFreq().hz());
    return frequencies;
}

// The frequencies of the items of a corner's "Marks", in item order.
inline QList<quint64> marksOf(const YAML::Node& corner_group)
{
    QList<quint64> frequencies;
    const YAML::Node marks = corner_group["Marks"];
    if (!marks.IsMap())
        return frequencies;
    for (std::size_t i = 0; i < marks.size(); ++i)
        frequencies << marks[std::to_string(i)]["freq"].as<quint64>(0);
    return frequencies;
}

inline QStringList keysOf(const YAML::Node& map)
{
    QStringList keys;
    for (const auto& entry : map)
        keys << entry.first.as<QString>();
    return keys;
}

// The marks of the upper-left corner after a save by request, and in the class's file after a switch to
// the default class, which saves the class's profile.
inline QPair<QList<quint64>, QList<quint64>> marksAfterSaves(const QString& class_name)
{
    save();
    const QList<quint64> requested = marksOf(corner(0));
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return {requested, marksOf(storedUpperLeft(class_name))};
}

// The frequencies of a view's marks once it was given a type and drew a slice of the scan, and those its
// save writes to the upper-left corner.
template <typename View>
QPair<QList<quint64>, QList<quint64>> marksOnceDrawn(View& view, quint16 type,
                                                     ZData::Abstract::ASweepDataScan& scan)
{
    view.setChartType(type);
    QSignalSpy drawn(view.getMainSeries(), &QtCharts::QXYSeries::pointsReplaced);
    scan.processScanData(true);
    if (!drawn.wait(5000))
        return {};
    const QList<quint64> shown = frequenciesOf(*view.getMarksStore());
    save();
    return {shown, marksOf(corner(0))};
}

} // namespace TqsTest::ChartProfile
