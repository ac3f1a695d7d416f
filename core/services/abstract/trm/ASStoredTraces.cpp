/*
 * The base of a traces service tied to the profile. loadConnections hooks the settings manager's
 * default, save and restore signals to the three handlers, and unloadConnections drops those
 * hooks. The default and save handlers run the store's settings step inside the Traces group of
 * the live profile; save then also runs the service's own step. Restore reads from a local
 * ZSettings that copySettingsTo fills. The store reads its keys, then the service reads its own,
 * then each file listed under "loaded" is loaded in turn. The list position of every entry that
 * fails to load is recorded.
 */
#include "core/services/abstract/trm/ASStoredTraces.h"

#include "core/common/Utility.h"
#include "core/common/YamlQString.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATracesStore.h"

namespace ZData::Abstract {

namespace {
const QString LOADED_ARRAY_KEY = QStringLiteral("loaded");
const QString TRACE_PATH_KEY = QStringLiteral("path");
} // namespace

ASStoredTraces::ASStoredTraces(const char* qualified_name) : _qualified_name(qualified_name) {}

void ASStoredTraces::logStepOf(const char* step, QtMsgType type) const
{
    // The log line names the step as "<qualified_name>::<step>".
    logStep((_qualified_name + "::" + step).constData(), type);
}

bool ASStoredTraces::loadConnections()
{
    logStepOf("loadConnections");
    connectSettings(true);
    return true;
}

bool ASStoredTraces::unloadConnections()
{
    logStepOf("unloadConnections");
    connectSettings(false);
    return true;
}

void ASStoredTraces::connectSettings(bool on)
{
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    if (on) {
        // UniqueConnection stops a repeated loadConnections from connecting a handler twice, which
        // would run it twice for each signal.
        connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                &ASStoredTraces::generateDefaultSettings, Qt::UniqueConnection);
        connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ASStoredTraces::saveSettings,
                Qt::UniqueConnection);
        connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                &ASStoredTraces::restoreSettings, Qt::UniqueConnection);
    } else {
        disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                   &ASStoredTraces::generateDefaultSettings);
        disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                   &ASStoredTraces::saveSettings);
        disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                   &ASStoredTraces::restoreSettings);
    }
}

void ASStoredTraces::generateDefaultSettings()
{
    logStepOf("generateDefaultSettings", QtInfoMsg);
    writeSettings(&ATracesStore::generateDefaultSettings, "wb_err_cant_write_default_settings");
}

void ASStoredTraces::saveSettings()
{
    logStepOf("saveSettings", QtInfoMsg);
    writeSettings(&ATracesStore::saveSettings, "wb_err_cant_write_settings",
                  &ASStoredTraces::saveOwnSettings);
}

void ASStoredTraces::writeSettings(void (ATracesStore::*write)(ZCore::ZSettings*), const char* error_id,
                                   void (ASStoredTraces::*own)(ZCore::ZSettings*))
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    ATracesStore* store = tracesStore();
    // Without live settings or a store, the translated error is logged at critical level. No group
    // is entered and nothing is written.
    if (settings == nullptr || store == nullptr) {
        ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + qtTrId(error_id));
        return;
    }
    // Both the store's keys and the service's own keys go under Traces. The single endGroup below
    // closes this group.
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Traces));
    (store->*write)(settings);
    // Only saveSettings passes an own step. Default generation writes the store's keys alone.
    if (own != nullptr)
        (this->*own)(settings);
    settings->endGroup();
}

void ASStoredTraces::restoreSettings()
{
    logStepOf("restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    ATracesStore* store = tracesStore();
    // Either failure ends the restore before the signal and before the list is cleared, so the
    // ignored indexes of the previous restore stay.
    if (store == nullptr || !ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logWarning(QStringLiteral(">> no settings loaded"));
        return;
    }
    // Listeners hear this before any key of the profile is read.
    emit signalRestoringSettings();
    // Cleared on each restore, so the positions always refer to the list just read.
    _ignored_trace_indexes.clear();
    copy.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Traces));
    store->restoreSettings(&copy);
    restoreOwnSettings(&copy);
    // The loop's bound is the count that beginReadArray returns. With no "loaded" array, no file
    // is loaded.
    const int count = copy.beginReadArray(LOADED_ARRAY_KEY);
    for (int i = 0; i < count; ++i) {
        copy.setArrayIndex(i);
        const YAML::Node node = copy.value(TRACE_PATH_KEY);
        // An absent or non-scalar "path" entry becomes an empty path. It counts as a failed entry.
        const QString path = node.IsScalar() ? node.as<QString>(QString()) : QString();
        // A listed file the store cannot take (the list was longer than the store) counts as
        // failed too, so the positions of the entries that follow stay known.
        if (!path.isEmpty() && loadTraceFile(path))
            continue;
        // Adds the empty-path warning only when the path is empty. Its result is unused, since the
        // general failure warning and the index follow in every case.
        refuseEmptyPath(path, "read");
        logWarning(QStringLiteral(">> failed to load trace file at: %1. Given index will be ignored: %2")
                       .arg(path)
                       .arg(i));
        _ignored_trace_indexes.append(quint16(i));
    }
    copy.endArray();
    copy.endGroup();
}

bool ASStoredTraces::refuseEmptyPath(const QString& path, const char* verb) const
{
    // A non-empty path passes without any log line.
    if (!path.isEmpty())
        return false;
    logWarning(QStringLiteral(">> given path is emtpy thus cannot %1 trace file").arg(QLatin1String(verb)));
    return true;
}

void ASStoredTraces::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZData::Abstract
