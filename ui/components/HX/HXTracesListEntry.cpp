#include "ui/components/HX/HXTracesListEntry.h"

#include "core/services/HX/trm/HXTracesFormatter.h"
#include "ui/components/HX/HXTraceFileFilters.h"

#include <QFileDialog>

namespace Ui::Components::HX {

HXTracesListEntry::HXTracesListEntry(int number) : TTracesListEntry(number)
{
    _tag = QStringLiteral("HXTracesListEntry");
}

void HXTracesListEntry::updateSaveFilters()
{
    ZData::HX::TrM::HXTraceData* trace = hxTraceData();
    if (!_save_dialog || !trace)
        return;
    const ZData::HX::EHXScanChannels channels = trace->getScanChannels();
    HXTraceFileFilters::applyTo(_save_dialog, HXTraceFileFilters::entries(), channels);
    // A one-channel trace typed without a suffix is written in its own format, never as a two-port file.
    _save_dialog->setDefaultSuffix(ZData::HX::TrM::HXTracesFormatter::channelSuffix(channels));
}

} // namespace Ui::Components::HX
