#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/services/abstract/ASTraces.h"

#include <QByteArray>
#include <QVector>

namespace ZCore {
class ZSettings;
}

namespace ZData::Abstract {

class ATracesStore;

// Traces service of a mode: keeps the files of its stored traces in the profile group
// "Traces" and loads them again when the profile is restored. The mode gives the store and reads
// its own trace files.
class ASStoredTraces : public ASTraces, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    bool loadConnections() override;
    bool unloadConnections() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    // Empties the store, then loads every listed file in list order; the position of each entry
    // that does not load is recorded.
    void restoreSettings() override;

    // Reads the file into a new stored trace; false when it cannot be read or the store is full.
    virtual bool loadTraceFile(const QString& path) = 0;

    // Positions in the saved list of the entries the last restore could not load, so that
    // components saving one item per stored file trace can match their items to the traces.
    const QVector<quint16>& getIgnoredTraceIndexes() const { return _ignored_trace_indexes; }

signals:
    void signalRestoringSettings();

protected:
    // qualified_name: the service's full class name, prefix of its life-cycle lines.
    explicit ASStoredTraces(const char* qualified_name);

    // Null while unloaded.
    virtual ATracesStore* tracesStore() const = 0;

    // The service's own keys in the group "Traces", written after and read before the list of files.
    virtual void saveOwnSettings(ZCore::ZSettings* settings) { (void)settings; }
    virtual void restoreOwnSettings(ZCore::ZSettings* settings) { (void)settings; }

    // True, after the warning, for an empty path; verb: "read" or "save".
    bool refuseEmptyPath(const QString& path, const char* verb) const;
    void logStepOf(const char* step, QtMsgType type = QtDebugMsg) const;

private:
    void connectSettings(bool on);
    // Runs the store's settings step, then the service's own if given, inside the group "Traces" of
    // the live profile.
    void writeSettings(void (ATracesStore::*write)(ZCore::ZSettings*), const char* error_id,
                       void (ASStoredTraces::*own)(ZCore::ZSettings*) = nullptr);
    void logWarning(const QString& text) const;

    const QByteArray _qualified_name;
    QVector<quint16> _ignored_trace_indexes;
};

} // namespace ZData::Abstract
