/*
 * Builds the spectrum markers page on the shared markers controller with KMOMarkersMode. The
 * page's widgets come from the generated form, and the series combo gets its holder entry kept in
 * step with the traces store: loading the holder rebuilds that entry, removing it drops the entry,
 * and both then select the view's series again.
 */
#include "ui/controllers/KMO/PCKMOMarkers.h"

#include "ui/forms/MainWindowUi.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Controller::KMO {

PCKMOMarkers::PCKMOMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TMarkersPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCKMOMarkers");
}

PCKMOMarkers::~PCKMOMarkers() = default;

PCKMOMarkers::TWidgets PCKMOMarkers::pageWidgets() const
{
    // Without the form, the widgets are empty, so both holder slots find no series combo and
    // return.
    if (!_ui)
        return {};
    return {_ui->l_kmo_add_mark_title, _ui->le_kmo_add_mark_freq,     _ui->l_kmo_add_mark_units,
            _ui->b_kmo_add_mark_freq,  _ui->comb_kmo_add_mark_series, _ui->cb_kmo_show_marks,
            _ui->b_kmo_remove_marks,   _ui->gl_kmo_marks_list};
}

bool PCKMOMarkers::loadConnections()
{
    // The base class connects first; its result is returned even when the store connections are
    // added.
    const bool loaded = TMarkersPgController::loadConnections();
    // Without a traces store the holder entry is never tracked.
    if (TracesStore* store = tracesStore()) {
        _connections << connect(store, &TracesStore::signalLoadedTraceHolder, this,
                                &PCKMOMarkers::slotLoadedTraceHolder);
        _connections << connect(store, &TracesStore::signalRemovingTraceHolder, this,
                                &PCKMOMarkers::slotRemovingTraceHolder);
    }
    return loaded;
}

void PCKMOMarkers::slotLoadedTraceHolder(int)
{
    QComboBox* series = pageWidgets().series;
    if (!series)
        return;
    {
        const QSignalBlocker blocker(series);
        // Earlier holder entries are removed before adding one, so a repeated load still leaves a
        // single entry.
        Ui::Components::KMO::KMOMarkToolbox::removeHolderEntries(series);
        series->addItem(KMOMarkersMode::holderText());
    }
    // Called after the block ends, once the combo holds its final entries.
    selectViewSeries();
}

void PCKMOMarkers::slotRemovingTraceHolder(int)
{
    QComboBox* series = pageWidgets().series;
    if (!series)
        return;
    {
        const QSignalBlocker blocker(series);
        Ui::Components::KMO::KMOMarkToolbox::removeHolderEntries(series);
    }
    selectViewSeries();
}

} // namespace Controller::KMO
