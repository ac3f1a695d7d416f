#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTraceHolderData.h"

#include <QPointer>

namespace ZData::KMO::TrM {

// The stored spectrum traces, at most six, in the order they were added, and while a hold mode is on
// the trace holder, which may be a seventh entry; files go to "traces/KMO" in the data folder.
class KMOTracesStore : public ZData::Abstract::ATracesStore {
    Q_OBJECT

public:
    // device_class: the active class when the store is built (KMO while the spectrum preset loads);
    // data_dir: empty for the per-user application data folder.
    explicit KMOTracesStore(ZData::EDeviceClasses device_class = ZData::EDeviceClasses::KMO,
                            const QString& data_dir = QString());

    // False when the list is full: the trace is then deleted.
    bool addTrace(std::unique_ptr<KMOTraceData> trace) { return addTraceData(std::move(trace)); }
    // Appends the holder whatever the size and remembers it; announces the new size, not the index.
    void addTraceHolder(std::unique_ptr<KMOTraceHolderData> holder);
    // Only announces that the holder at the caller's index of its own lists is about to go.
    void notifyRemovingTraceHolder(int idx);
    // Takes the holder out of the list and hands it back, forgetting it if remembered; null when it
    // is not listed.
    std::unique_ptr<KMOTraceHolderData> removeTraceHolder(KMOTraceHolderData* holder);
    // The holder added last, while the store still holds it.
    KMOTraceHolderData* getTraceHolder(int idx = 0) const;
    // Null for an index outside 0 .. count - 1.
    KMOTraceData* getTrace(int idx) const { return static_cast<KMOTraceData*>(getTraceData(idx)); }

signals:
    void signalLoadedTraceHolder(int idx);
    void signalRemovingTraceHolder(int idx);
    void signalRemovedTraceHolder(int index);

private:
    // Cleared by the holder's deletion too (removal by index, clearing, restore, destruction).
    QPointer<KMOTraceHolderData> _trace_holder;
};

} // namespace ZData::KMO::TrM
