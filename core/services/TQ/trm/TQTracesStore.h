#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/abstract/trm/ATracesStore.h"

namespace ZData::TQ::TrM {

// The stored reflectometer traces, at most six, in the order they were added; files go to
// "traces/VNA_TQ" in the data folder.
class TQTracesStore : public ZData::Abstract::ATracesStore {
    Q_OBJECT

public:
    // device_class: the active class when the store is built (VNA_TQ while the reflectometer preset
    // loads); data_dir: empty for the per-user application data folder.
    explicit TQTracesStore(ZData::EDeviceClasses device_class = ZData::EDeviceClasses::VNA_TQ,
                           const QString& data_dir = QString());

    // False when the list is full: the trace is then deleted.
    bool addTrace(std::unique_ptr<TQTraceData> trace) { return addTraceData(std::move(trace)); }
    // Null for an index outside 0 .. count - 1.
    TQTraceData* getTrace(int idx) const { return static_cast<TQTraceData*>(getTraceData(idx)); }
};

} // namespace ZData::TQ::TrM
