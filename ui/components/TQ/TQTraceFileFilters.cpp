/*
 * Looks up the translated filter text by its id on each call.
 */
#include "ui/components/TQ/TQTraceFileFilters.h"

namespace Ui::Components::TQ {

QString TQTraceFileFilters::text()
{
    return qtTrId("wb_pgtrace_trace_tq_file_filters");
}

} // namespace Ui::Components::TQ
