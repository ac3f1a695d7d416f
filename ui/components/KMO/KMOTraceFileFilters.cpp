/*
 * Supplies the spectrum save dialog's translated filters and, when the base accepts them, the
 * default suffix "s1p".
 */
#include "ui/components/KMO/KMOTraceFileFilters.h"

#include <QFileDialog>

namespace Ui::Components::KMO {

QString KMOTraceFileFilters::text()
{
    return qtTrId("wb_pgtrace_trace_kmo_file_filters");
}

bool KMOTraceFileFilters::applySave(QFileDialog* dialog)
{
    if (!TTraceFileFilters::applySave(dialog))
        return false;
    dialog->setDefaultSuffix(QStringLiteral("s1p"));
    return true;
}

} // namespace Ui::Components::KMO
