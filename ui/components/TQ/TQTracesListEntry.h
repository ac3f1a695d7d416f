#pragma once

#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "ui/components/TTracesListEntry.h"

namespace Ui::Components::TQ {

// A row of the reflectometer traces list; the chart page's rows derive from it. Its save dialog writes
// S11 text files.
class TQTracesListEntry : public TTracesListEntry<ZData::TQ::STQTraces, ZData::TQ::TrM::TQTraceData,
                                                  ZData::EDeviceClasses::VNA_TQ> {
    Q_OBJECT

public:
    explicit TQTracesListEntry(int number);

    ZData::TQ::TrM::TQTraceData* tqTraceData() const { return modeTraceData(); }

protected:
    void updateSaveFilters() override;
};

} // namespace Ui::Components::TQ
