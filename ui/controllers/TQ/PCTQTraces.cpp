/*
 * Builds the reflectometer traces page on the generic traces controller. The constructor passes
 * the mode name "TQ" and the form members for save-to-file, load, save-to-memory, remove and the
 * loaded-traces layout. retranslateFilters puts the reflectometer's filters on both file dialogs.
 */
#include "ui/controllers/TQ/PCTQTraces.h"

#include "ui/components/TQ/TQTraceFileFilters.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

namespace Controller::TQ {

using Ui::Components::TQ::TQTraceFileFilters;

PCTQTraces::PCTQTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TTracesPgController(parent, target_page, page_header_tr_id, QStringLiteral("TQ"),
                          {&Ui::MainWindow::b_tq_trace_save_file, &Ui::MainWindow::b_tq_trace_load_file,
                           &Ui::MainWindow::b_tq_trace_save_memory, &Ui::MainWindow::b_tq_remove_traces,
                           &Ui::MainWindow::vl_tq_loaded_traces})
{
}

PCTQTraces::~PCTQTraces() = default;

void PCTQTraces::retranslateFilters()
{
    TQTraceFileFilters::applySave(_save_dialog);
    TQTraceFileFilters::applyLoad(_load_dialog);
}

} // namespace Controller::TQ
