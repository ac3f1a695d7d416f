/*
 * Binds the shared markers page to the two-port device: the constructor sets the log tag, and
 * pageWidgets lists the widgets of the two-port markers tab.
 */
#include "ui/controllers/HX/PCHXMarkers.h"

#include "ui/forms/MainWindowUi.h"

namespace Controller::HX {

PCHXMarkers::PCHXMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TMarkersPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXMarkers");
}

PCHXMarkers::~PCHXMarkers() = default;

PCHXMarkers::TWidgets PCHXMarkers::pageWidgets() const
{
    // Before the form is loaded there are no widgets to list.
    if (!_ui)
        return {};
    return {_ui->l_hx_add_mark_title, _ui->le_hx_add_mark_freq,     _ui->l_hx_add_mark_units,
            _ui->b_hx_add_mark_freq,  _ui->comb_hx_add_mark_series, _ui->cb_hx_show_marks,
            _ui->b_hx_remove_marks,   _ui->gl_hx_marks_list};
}

} // namespace Controller::HX
