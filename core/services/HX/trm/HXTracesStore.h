#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/abstract/trm/ATracesStore.h"

namespace ZData::HX::TrM {

// The stored two-port traces, at most six, in the order they were added; files go to
// "traces/VNA_HX" in the data folder.
class HXTracesStore : public ZData::Abstract::ATracesStore {
    Q_OBJECT

public:
    // device_class: the active class when the store is built (VNA_HX while the two-port preset
    // loads); data_dir: empty for the per-user application data folder.
    explicit HXTracesStore(ZData::EDeviceClasses device_class = ZData::EDeviceClasses::VNA_HX,
                           const QString& data_dir = QString());

    // False when the list is full: the trace is then deleted.
    bool addTrace(std::unique_ptr<HXTraceData> trace) { return addTraceData(std::move(trace)); }
    // Null for an index outside 0 .. count - 1.
    HXTraceData* getTrace(int idx) const { return static_cast<HXTraceData*>(getTraceData(idx)); }
};

} // namespace ZData::HX::TrM
