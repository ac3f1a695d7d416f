#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"
#include "core/services/abstract/trm/ATraceData.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace ZData::Abstract {

// The ordered list of at most MAX_TRACES stored traces of a mode, which it owns, and the list of
// their files in the settings group of its owner ("loaded", items with "path").
class ATracesStore : public QObject, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings ZCore::ITaggable)

public:
    static constexpr int MAX_TRACES = 6;

    // Deletes the traces without signals.
    ~ATracesStore() override;

    QString tag() const final { return _names.tag; }

    void removeTrace(int idx);
    void clearTraces();
    void deleteAllTraces();

    int getTracesCount() const { return int(_traces.size()); }
    // Number of traces that have a file.
    quint16 getSavedTracesCount() const;
    ATraceData* getTraceData(int idx) const;
    QString getTracesDir() const { return _traces_dir; }

    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    // Reads nothing: empties the list, with the signals of clearTraces.
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalLoadedTrace(int idx);
    void signalRemovingTrace(int idx);
    void signalRemovedTrace(int idx);
    void signalClearingTraces();
    void signalClearedTraces();
    void signalBecameFull();
    void signalBecameEmpty();

protected:
    // Takes the trace and appends it; when the list is full the trace is refused, deleted, and
    // false returned. The mode's store offers it with the mode's trace type.
    bool addTraceData(std::unique_ptr<ATraceData> trace);
    // Appends without the size check or a signal; the new size.
    int appendTraceData(std::unique_ptr<ATraceData> trace);
    // Takes the entry out of the list without a signal and hands it back; null when it is not listed.
    std::unique_ptr<ATraceData> takeTraceData(const ATraceData* trace, int& idx);

    struct TNames {
        QString tag;       // "HXTracesStore"
        QString qualified; // "ZData::HX::TrM::HXTracesStore", prefix of the step lines
        QString dir_label; // "TRACE_HX_DIR", names the folder in the folder log lines
    };

    // module: device-class name of the mode ("VNA_HX"); data_dir: empty for the per-user
    // application data folder. Creates "<data>/traces/<module>".
    ATracesStore(TNames names, const QString& module, const QString& data_dir);

private:
    void logStep(const char* step, QtMsgType type) const;

    const TNames _names;
    const QString _component_name = QStringLiteral("traces");
    QString _traces_dir;
    std::vector<std::unique_ptr<ATraceData>> _traces;
};

} // namespace ZData::Abstract
