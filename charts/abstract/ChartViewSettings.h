#pragma once

#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <yaml-cpp/yaml.h>

namespace ZCore {
class ZSettings;
}

namespace ZChart::Abstract {

// Name of a chart cluster corner ("UL", "UR", "BL", "BR"): the settings group and log tag part of
// the view standing there.
QString cornerName(qint32 corner);

// Logs a view's placement in a corner after its tag: the first placement of any view of the mode
// (first_logged is the mode's flag) at info level, later ones at debug level.
void logArrange(const QString& tag, qint32 corner, bool& first_logged);

// Enters "Charts" and the corner's group of a store for the life of the scope.
class TChartSettingsScope {
public:
    TChartSettingsScope(ZCore::ZSettings& settings, qint32 corner);
    ~TChartSettingsScope();

    TChartSettingsScope(const TChartSettingsScope&) = delete;
    TChartSettingsScope& operator=(const TChartSettingsScope&) = delete;

private:
    ZCore::ZSettings& _settings;
};

// The settings manager's live store; without one, a critical message (the tag, " >> " and the
// translation of error_id) and null.
ZCore::ZSettings* liveSettingsOrReport(const QString& tag, const char* error_id);

// The target becomes a copy of the live profile; without one, the warning ">> no settings loaded"
// after the tag and false.
bool copyLiveSettingsOrWarn(const QString& tag, ZCore::ZSettings& target);

// A scalar of decimal digits only (no sign, no base prefix) whose value is at most max.
bool readUnsigned(const YAML::Node& node, quint64 max, quint64& value);
// A number as a 32-bit float, YAML's infinity and not-a-number included; fallback otherwise.
float readFloat(const YAML::Node& node, float fallback);

// The settings manager's three signals to the view's settings operations and the loaded language to
// its slotLangLoaded.
template <typename View> QList<QMetaObject::Connection> connectSettingsAndLanguage(View* view)
{
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    return {
        QObject::connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, view,
                         &View::generateDefaultSettings),
        QObject::connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, view, &View::saveSettings),
        QObject::connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, view,
                         &View::restoreSettings),
        QObject::connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, view,
                         &View::slotLangLoaded)};
}

// Cuts the connections and empties the list.
void disconnectAll(QList<QMetaObject::Connection>& connections);

} // namespace ZChart::Abstract
