#pragma once

#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/TTracesListEntry.h"

namespace Ui::Components::HX {

// A row of the two-port traces list; the chart page's rows derive from it. The save dialog offers the
// formats the trace's channels can fill.
class HXTracesListEntry : public TTracesListEntry<ZData::HX::SHXTraces, ZData::HX::TrM::HXTraceData,
                                                  ZData::EDeviceClasses::VNA_HX> {
    Q_OBJECT

public:
    explicit HXTracesListEntry(int number);

    ZData::HX::TrM::HXTraceData* hxTraceData() const { return modeTraceData(); }

protected:
    void updateSaveFilters() override;
};

} // namespace Ui::Components::HX
