#include "ui/components/TQ/TQTraceFileFilters.h"

#include "core/common/modules/ZMath.h"

#include <QFileDialog>

namespace Ui::Components::TQ {

namespace {

// The S11 text format follows "All files".
constexpr int S11_ENTRY = 1;

} // namespace

QString TQTraceFileFilters::text()
{
    return qtTrId("wb_pgtrace_trace_tq_file_filters");
}

QStringList TQTraceFileFilters::entries()
{
    return ZCore::UtilityModules::ZMath::splitFilters(text());
}

bool TQTraceFileFilters::applySave(QFileDialog* dialog)
{
    const QStringList filters = entries();
    if (!dialog || filters.size() <= S11_ENTRY)
        return false;
    dialog->setNameFilter(filters.at(S11_ENTRY));
    dialog->selectNameFilter(filters.at(S11_ENTRY));
    return true;
}

bool TQTraceFileFilters::applyLoad(QFileDialog* dialog)
{
    const QStringList filters = entries();
    if (!dialog || filters.size() <= S11_ENTRY)
        return false;
    dialog->setNameFilter(text());
    dialog->selectNameFilter(filters.at(S11_ENTRY));
    return true;
}

} // namespace Ui::Components::TQ
