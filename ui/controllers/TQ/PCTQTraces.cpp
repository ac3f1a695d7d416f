#include "ui/controllers/TQ/PCTQTraces.h"

#include "ui/components/TQ/TQTraceFileFilters.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

namespace Controller::TQ {

using Ui::Components::TQ::TQTraceFileFilters;

PCTQTraces::PCTQTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TTracesPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCTQTraces");
}

PCTQTraces::~PCTQTraces() = default;

QString PCTQTraces::qualifiedName() const
{
    return QStringLiteral("Controller::TQ::PCTQTraces");
}

PCTQTraces::TWidgets PCTQTraces::pageWidgets() const
{
    if (!_ui)
        return {};
    return {_ui->b_tq_trace_save_file, _ui->b_tq_trace_load_file, _ui->b_tq_trace_save_memory,
            _ui->b_tq_remove_traces, _ui->vl_tq_loaded_traces};
}

void PCTQTraces::retranslateFilters()
{
    TQTraceFileFilters::applySave(_save_dialog);
    TQTraceFileFilters::applyLoad(_load_dialog);
}

} // namespace Controller::TQ
