#include "ui/components/KMO/KMOTraceFileFilters.h"

#include "core/common/modules/ZMath.h"

#include <QFileDialog>

namespace Ui::Components::KMO {

namespace {

// The S11 text format follows "All files".
constexpr int S11_ENTRY = 1;

} // namespace

QString KMOTraceFileFilters::text()
{
    return qtTrId("wb_pgtrace_trace_kmo_file_filters");
}

QStringList KMOTraceFileFilters::entries()
{
    return ZCore::UtilityModules::ZMath::splitFilters(text());
}

bool KMOTraceFileFilters::applySave(QFileDialog* dialog)
{
    const QStringList filters = entries();
    if (!dialog || filters.size() <= S11_ENTRY)
        return false;
    dialog->setNameFilter(filters.at(S11_ENTRY));
    dialog->selectNameFilter(filters.at(S11_ENTRY));
    dialog->setDefaultSuffix(QStringLiteral("s1p"));
    return true;
}

} // namespace Ui::Components::KMO
