#include "ui/components/KMO/KMOTracesListEntry.h"

#include "ui/components/KMO/KMOTraceFileFilters.h"

#include <QFileDialog>

namespace Ui::Components::KMO {

using ZData::KMO::EKMORangeNo;

KMOTracesListEntry::KMOTracesListEntry(int number) : TTracesListEntry(number)
{
    _tag = QStringLiteral("KMOTracesListEntry");
}

bool KMOTracesListEntry::saveTraceFile(const QString& path)
{
    ZData::KMO::TrM::KMOTraceData* trace = modeTraceData();
    if (!_traces_service || !trace)
        return false;
    // Its own range, not the first one: the bandwidth written must be the one it was swept with.
    return _traces_service->saveMemoryTraceFile(trace, path,
                                                trace->getRangeNo().value_or(EKMORangeNo::FIRST));
}

void KMOTracesListEntry::updateSaveFilters()
{
    KMOTraceFileFilters::applySave(_save_dialog);
}

} // namespace Ui::Components::KMO
