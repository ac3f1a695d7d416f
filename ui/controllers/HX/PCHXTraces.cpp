/*
 * Two-port traces page built on the shared traces template, which receives the device tag and the
 * five page widgets in the constructor. The save dialog's name filters follow the data scan's
 * active scan channel; they are updated whenever the channel changes and again on retranslation.
 * The load dialog offers the full filter text and preselects the first entry. After either update
 * the known file suffixes are refilled from the same filter entries.
 */
#include "ui/controllers/HX/PCHXTraces.h"

#include "ui/components/HX/HXTraceFileFilters.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QFileDialog>

namespace Controller::HX {

namespace {

using Ui::Components::HX::HXTraceFileFilters;
using ZData::HX::EHXScanChannels;

} // namespace

PCHXTraces::PCHXTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TTracesPgController(parent, target_page, page_header_tr_id, QStringLiteral("HX"),
                          {&Ui::MainWindow::b_hx_trace_save_file, &Ui::MainWindow::b_hx_trace_load_file,
                           &Ui::MainWindow::b_hx_trace_save_memory, &Ui::MainWindow::b_hx_remove_traces,
                           &Ui::MainWindow::vl_hx_loaded_traces})
{
}

PCHXTraces::~PCHXTraces() = default;

bool PCHXTraces::loadConnections()
{
    if (_mode_ds)
        _connections << connect(_mode_ds, &ZData::HX::SHXDataScan::signalChangedActiveScanChannel, this,
                                &PCHXTraces::slotChangedActiveScanChannel);
    return TTracesPgController::loadConnections();
}

bool PCHXTraces::loadUIConnections()
{
    connectSaveDialog();
    return TTracesPgController::loadUIConnections();
}

void PCHXTraces::prepareFilters()
{
    updateFilterSuffixes();
}

void PCHXTraces::slotChangedActiveScanChannel(EHXScanChannels new_channel)
{
    updateSaveFilters(new_channel);
}

void PCHXTraces::updateFilterSuffixes()
{
    HXTraceFileFilters::addSuffixes(HXTraceFileFilters::entries(), _filter_suffixes);
}

void PCHXTraces::updateSaveFilters(EHXScanChannels channel)
{
    // Channel values from 3 upward leave the save dialog's filters as they are.
    if (quint16(channel) < 3)
        HXTraceFileFilters::applyTo(_save_dialog, HXTraceFileFilters::entries(), channel);
}

void PCHXTraces::retranslateFilters()
{
    if (_save_dialog)
        updateSaveFilters(_mode_ds ? _mode_ds->getActiveScanChannel() : EHXScanChannels::BOTH);
    if (_load_dialog) {
        _load_dialog->setNameFilter(HXTraceFileFilters::text());
        const QStringList entries = HXTraceFileFilters::entries();
        if (!entries.isEmpty())
            _load_dialog->selectNameFilter(entries.first());
    }
    updateFilterSuffixes();
}

} // namespace Controller::HX
