#include "ui/components/HX/HXTracesListEntry.h"

#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesFormatter.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXTraceFileFilters.h"

#include <QFileDialog>

namespace Ui::Components::HX {

using ZData::HX::TrM::HXTraceData;

HXTracesListEntry::HXTracesListEntry(int number) : ATracesListEntry(number)
{
    _tag = QStringLiteral("HXTracesListEntry");
}

void HXTracesListEntry::initDependencies()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_traces = preset ? qobject_cast<ZData::HX::SHXTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_hx_traces) != nullptr);
    _traces_store = _hx_traces ? _hx_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
}

void HXTracesListEntry::setTraceData(HXTraceData* trace)
{
    showTrace(trace);
}

HXTraceData* HXTracesListEntry::hxTraceData() const
{
    return static_cast<HXTraceData*>(_trace_data.data());
}

void HXTracesListEntry::slotSavedMemoryFile()
{
    setTraceData(hxTraceData());
}

bool HXTracesListEntry::saveTraceFile(const QString& path)
{
    return _hx_traces && _hx_traces->saveMemoryTraceFile(hxTraceData(), path);
}

void HXTracesListEntry::updateSaveFilters()
{
    HXTraceData* trace = hxTraceData();
    if (!_save_dialog || !trace)
        return;
    const ZData::HX::EHXScanChannels channels = trace->getScanChannels();
    HXTraceFileFilters::applyTo(_save_dialog, HXTraceFileFilters::entries(), channels);
    // A one-channel trace typed without a suffix is written in its own format, never as a two-port file.
    _save_dialog->setDefaultSuffix(ZData::HX::TrM::HXTracesFormatter::channelSuffix(channels));
}

} // namespace Ui::Components::HX
