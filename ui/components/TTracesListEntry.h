#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "ui/components/ATracesListEntry.h"

#include <QString>
#include <type_traits>

namespace Ui::Components {

// A traces row bound to one mode: the traces service of the class's preset, its store and its trace
// type. The mode's row adds the save dialog's filters.
template <typename Service, typename TraceData, ZData::EDeviceClasses DeviceClass>
class TTracesListEntry : public ATracesListEntry {
public:
    using TraceDataType = TraceData;

    using ATracesListEntry::ATracesListEntry;

    void initDependencies() override
    {
        const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(DeviceClass);
        _traces_service = preset ? qobject_cast<Service*>(preset->tr()) : nullptr;
        Z_ASSERT((_traces_service) != nullptr);
        _traces_store = _traces_service ? _traces_service->getTracesStore() : nullptr;
        Z_ASSERT((_traces_store) != nullptr);
    }

    // Shows the trace; a null trace changes nothing.
    virtual void setTraceData(TraceData* trace) { showTrace(trace); }
    TraceData* modeTraceData() const { return static_cast<TraceData*>(_trace_data.data()); }

    // Shows the new name and hides the save button.
    void slotSavedMemoryFile() override { setTraceData(modeTraceData()); }

protected:
    // A mode whose service needs more than the path (the spectrum range) overrides this.
    bool saveTraceFile(const QString& path) override
    {
        if constexpr (std::is_invocable_v<decltype(&Service::saveMemoryTraceFile), Service*, TraceData*,
                                          const QString&>)
            return _traces_service && _traces_service->saveMemoryTraceFile(modeTraceData(), path);
        else
            return false;
    }

    Service* _traces_service = nullptr;
};

} // namespace Ui::Components
