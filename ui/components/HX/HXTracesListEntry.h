#pragma once

#include "ui/components/ATracesListEntry.h"

namespace ZData::HX {
class SHXTraces;
namespace TrM {
class HXTraceData;
} // namespace TrM
} // namespace ZData::HX

namespace Ui::Components::HX {

// A row of the two-port traces list; the chart page's rows derive from it.
class HXTracesListEntry : public ATracesListEntry {
    Q_OBJECT

public:
    explicit HXTracesListEntry(int number);

    void initDependencies() override;
    // Shows the trace; a null trace changes nothing.
    virtual void setTraceData(ZData::HX::TrM::HXTraceData* trace);
    ZData::HX::TrM::HXTraceData* hxTraceData() const;

public slots:
    void slotSavedMemoryFile() override;

protected:
    bool saveTraceFile(const QString& path) override;
    void updateSaveFilters() override;

    ZData::HX::SHXTraces* _hx_traces = nullptr;
};

} // namespace Ui::Components::HX
