/*
 * Hands the reflectometer markers page's widgets to the generic markers controller, which does all
 * the rest of the work.
 */
#include "ui/controllers/TQ/PCTQMarkers.h"

#include "ui/forms/MainWindowUi.h"

namespace Controller::TQ {

PCTQMarkers::PCTQMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TMarkersPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCTQMarkers");
}

PCTQMarkers::~PCTQMarkers() = default;

PCTQMarkers::TWidgets PCTQMarkers::pageWidgets() const
{
    // Before the form exists there is nothing to hand over, so the list is empty.
    if (!_ui)
        return {};
    return {_ui->l_tq_add_mark_title, _ui->le_tq_add_mark_freq,     _ui->l_tq_add_mark_units,
            _ui->b_tq_add_mark_freq,  _ui->comb_tq_add_mark_series, _ui->cb_tq_show_marks,
            _ui->b_tq_remove_marks,   _ui->gl_tq_marks_list};
}

} // namespace Controller::TQ
