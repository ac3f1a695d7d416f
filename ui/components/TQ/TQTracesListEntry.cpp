#include "ui/components/TQ/TQTracesListEntry.h"

#include "ui/components/TQ/TQTraceFileFilters.h"

#include <QFileDialog>

namespace Ui::Components::TQ {

TQTracesListEntry::TQTracesListEntry(int number) : TTracesListEntry(number)
{
    _tag = QStringLiteral("TQTracesListEntry");
}

void TQTracesListEntry::updateSaveFilters()
{
    if (!_save_dialog)
        return;
    // One format only: a name typed without a suffix is written as an S11 text file.
    _save_dialog->setDefaultSuffix(QStringLiteral("s1p"));
    TQTraceFileFilters::applySave(_save_dialog);
}

} // namespace Ui::Components::TQ
