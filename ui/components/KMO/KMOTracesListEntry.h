#pragma once

#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "ui/components/TTracesListEntry.h"

namespace Ui::Components::KMO {

// A row of the spectrum traces list. A memory trace is saved with the bandwidth of the range it was
// taken from.
class KMOTracesListEntry : public TTracesListEntry<ZData::KMO::SKMOTraces, ZData::KMO::TrM::KMOTraceData,
                                                   ZData::EDeviceClasses::KMO> {
    Q_OBJECT

public:
    explicit KMOTracesListEntry(int number);

    ZData::KMO::TrM::KMOTraceData* kmoTraceData() const { return modeTraceData(); }

protected:
    bool saveTraceFile(const QString& path) override;
    void updateSaveFilters() override;
};

} // namespace Ui::Components::KMO
