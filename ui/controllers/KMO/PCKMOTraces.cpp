/*
 * Supplies the spectrum specifics of the shared traces page and adds the trace holder. File saves
 * and saves to memory go to the range of the selected chart view. The suffix map follows the
 * translated filters. A hold mode change first removes and announces any existing holder, then
 * stores the new mode and creates a holder unless the mode is off, and the holder controls follow
 * the mode. The holder's save dialog is built on first use and deleted with the resources. When
 * the store drops a holder, list rows above it move down by one.
 */
#include "ui/controllers/KMO/PCKMOTraces.h"

#include "charts/KMO/ZKMOChartView.h"
#include "core/common/ZAssert.h"
#include "ui/components/ColorPicker.h"
#include "ui/components/FileDialogs.h"
#include "ui/components/KMO/KMOTraceFileFilters.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>

namespace Controller::KMO {

using Ui::Components::KMO::KMOTraceFileFilters;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMOTraces;

namespace {

// Default suffix of the load dialog and of the holder's save dialog's filter, and the suffix
// mapped to the second filter entry.
const QString S1P_SUFFIX = QStringLiteral("s1p");

} // namespace

PCKMOTraces::PCKMOTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TTracesPgController(parent, target_page, page_header_tr_id, QStringLiteral("KMO"),
                          {&Ui::MainWindow::b_kmo_trace_save_file, &Ui::MainWindow::b_kmo_trace_load_file,
                           &Ui::MainWindow::b_kmo_trace_save_memory, &Ui::MainWindow::b_kmo_remove_traces,
                           &Ui::MainWindow::vl_kmo_loaded_traces})
{
}

PCKMOTraces::~PCKMOTraces() = default;

void PCKMOTraces::prepareFilters()
{
    // The save dialog's filters are applied in retranslateFilters; here only the suffix map is
    // filled.
    updateFilterSuffixes();
}

void PCKMOTraces::retranslateFilters()
{
    // Filters are applied before the map is updated, so the map gets the S11 entry in its new
    // wording.
    KMOTraceFileFilters::applySave(_save_dialog);
    if (_load_dialog)
        _load_dialog->setDefaultSuffix(S1P_SUFFIX);
    updateFilterSuffixes();
}

void PCKMOTraces::updateFilterSuffixes()
{
    const QStringList filters = KMOTraceFileFilters::entries();
    // The second entry is taken as the S11 filter; with fewer than two entries nothing is mapped.
    // For entries {A, B}, B maps to "s1p".
    if (filters.size() > 1)
        _filter_suffixes.insert(filters.at(1), S1P_SUFFIX);
}

void PCKMOTraces::slotTraceHolderSaveFileFilterSelected(QString new_filter)
{
    // The check below still skips the call when the dialog is missing.
    Z_ASSERT((_save_dialog_trace_holder) != nullptr);
    if (_save_dialog_trace_holder)
        _save_dialog_trace_holder->setDefaultSuffix(suffixForFilter(new_filter));
}

EKMORangeNo PCKMOTraces::selectedRange() const
{
    // A null parent, no selection or a selected view that is not a spectrum chart view
    // (qobject_cast gives null) all fall back to FIRST.
    const auto* view =
        _parent ? qobject_cast<ZChart::KMO::ZKMOChartView*>(_parent->getSelectedChartView()) : nullptr;
    return view ? view->getTargetScanRange() : EKMORangeNo::FIRST;
}

void PCKMOTraces::saveTraceFile(const QString& path)
{
    // Without the traces service the save is skipped without notice.
    if (_mode_traces)
        _mode_traces->saveTraceFile(path, selectedRange());
}

void PCKMOTraces::saveScanToMemory()
{
    if (_mode_traces)
        _mode_traces->saveScanToMemory(selectedRange());
}

bool PCKMOTraces::loadConnections()
{
    // Connected only when both the service and its store exist; the lambda forwards the removed
    // position so the rows can shift.
    if (auto* store = _mode_traces ? _mode_traces->getTracesStore() : nullptr)
        _connections << QObject::connect(store, &ZData::KMO::TrM::KMOTracesStore::signalRemovedTraceHolder,
                                         this, [this](int index) { slotRemovedTraceHolder(index); });
    return TTracesPgController::loadConnections();
}

bool PCKMOTraces::loadUIConnections()
{
    connectSaveDialog();
    if (_ui) {
        // The hold mode outlives a reload, in the list and in the service; the views keep holding.
        _ui_holder_connections << QObject::connect(_ui->comb_kmo_trace_holder,
                                                   QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                                   &PCKMOTraces::slotUIHolderModeChanged)
                               << QObject::connect(_ui->b_kmo_trace_holder_refresh, &QPushButton::released,
                                                   this, &PCKMOTraces::slotUiTraceHolderRefresh)
                               << QObject::connect(_ui->btn_kmo_trace_holder_color, &QPushButton::released,
                                                   this, &PCKMOTraces::slotUiTraceHolderColor)
                               << QObject::connect(_ui->b_kmo_trace_holder_save_file, &QPushButton::released,
                                                   this, &PCKMOTraces::slotUiSaveTraceHolderToFile);
    }
    // Run between the two holder groups, so the remove button's lambda below is connected after
    // the base's handlers; Qt calls a signal's slots in connection order.
    const bool loaded = TTracesPgController::loadUIConnections();
    // Clearing the store took the holder with it: the mode goes back to off after the clear.
    if (_ui)
        _ui_holder_connections << QObject::connect(
            _ui->b_kmo_remove_traces, &QPushButton::released, this, [this] {
                // An unfilled combo is left alone; setting HOLDER_OFF emits only on a real change,
                // which runs slotUIHolderModeChanged to store the off mode.
                if (_ui->comb_kmo_trace_holder->count() > 0)
                    _ui->comb_kmo_trace_holder->setCurrentIndex(SKMOTraces::HOLDER_OFF);
            });
    return loaded;
}

void PCKMOTraces::showHolderControls(int mode)
{
    if (!_ui)
        return;
    // Minimum and maximum hold show the colour row and refresh; other modes besides off show only
    // the save button; off hides all four.
    const bool colour_row = mode == SKMOTraces::HOLDER_MIN || mode == SKMOTraces::HOLDER_MAX;
    _ui->b_kmo_trace_holder_save_file->setVisible(mode != SKMOTraces::HOLDER_OFF);
    _ui->btn_kmo_trace_holder_color->setVisible(colour_row);
    _ui->l_kmo_trace_holder_title_palette->setVisible(colour_row);
    _ui->b_kmo_trace_holder_refresh->setVisible(colour_row);
}

void PCKMOTraces::showHolderColour()
{
    // With the custom colour off, the button keeps whatever style sheet it had.
    if (_ui && _mode_traces && _mode_traces->isTraceHolderCustomColorEnabled())
        _ui->btn_kmo_trace_holder_color->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; }")
                .arg(_mode_traces->getTraceHolderCustomColor().name()));
}

bool PCKMOTraces::unloadUIConnections()
{
    // Each connection is cut and the list emptied, so the next load does not connect the slots
    // twice.
    for (const QMetaObject::Connection& connection : _ui_holder_connections)
        QObject::disconnect(connection);
    _ui_holder_connections.clear();
    return TTracesPgController::unloadUIConnections();
}

void PCKMOTraces::unloadResources()
{
    // The pointer is reset so holderSaveDialog builds a fresh dialog on the next load.
    TTracesPgController::unloadResources();
    delete _save_dialog_trace_holder;
    _save_dialog_trace_holder = nullptr;
}

QFileDialog* PCKMOTraces::holderSaveDialog()
{
    // The existing dialog is reused; while the entries pool is null the result is null.
    if (_save_dialog_trace_holder || !_entries_pool)
        return _save_dialog_trace_holder;
    _save_dialog_trace_holder = Ui::Components::FileDialogs::make(
        _parent, QFileDialog::AcceptSave, QFileDialog::AnyFile, QStringLiteral("s1p"));
    // With no save folder the dialog keeps its own starting directory.
    if (!_save_folder.isEmpty())
        _save_dialog_trace_holder->setDirectory(_save_folder);
    // Among the interface connections: an unloaded page takes no answer of its dialog.
    _ui_connections << QObject::connect(_save_dialog_trace_holder, &QFileDialog::finished, this,
                                        &PCKMOTraces::slotProcessTraceHolderSaveFile)
                    << QObject::connect(_save_dialog_trace_holder, &QFileDialog::filterSelected, this,
                                        &PCKMOTraces::slotTraceHolderSaveFileFilterSelected);
    return _save_dialog_trace_holder;
}

void PCKMOTraces::restoreSettings()
{
    TTracesPgController::restoreSettings();
    // The holder is saved beside the traces; its own folder is not kept.
    if (_save_dialog_trace_holder && !_save_folder.isEmpty())
        _save_dialog_trace_holder->setDirectory(_save_folder);
    // The holder controls wait for the next mode change, whatever the mode list shows.
    showHolderControls(SKMOTraces::HOLDER_OFF);
    // Repaints the colour button from the service's stored custom colour.
    showHolderColour();
}

void PCKMOTraces::slotUiSaveTraceHolderToFile()
{
    if (QFileDialog* dialog = holderSaveDialog()) {
        // open() returns at once; the answer arrives through finished. filterSelected fires only
        // on a change, so the default suffix is set here from the filter shown first.
        dialog->open();
        slotTraceHolderSaveFileFilterSelected(dialog->selectedNameFilter());
    }
}

void PCKMOTraces::slotProcessTraceHolderSaveFile(int dialog_result)
{
    const std::optional<QString> file = Ui::Components::FileDialogs::acceptedFile(
        _save_dialog_trace_holder, dialog_result, tag(), QStringLiteral("save"));
    // A cancelled or failed dialog gives no file and nothing is saved.
    if (!file)
        return;
    if (_mode_traces)
        _mode_traces->saveTraceHolderFile(*file);
    Ui::Components::FileDialogs::showFileNextTime(_save_dialog_trace_holder, *file);
}

int PCKMOTraces::holderIndex() const
{
    // Pointer comparison over the store. With traces t0, t1 and the holder at 2, it returns 2; it
    // returns -1 if the service, store or holder is missing or the holder is not in the store.
    auto* store = _mode_traces ? _mode_traces->getTracesStore() : nullptr;
    auto* holder = _mode_traces ? _mode_traces->getTraceHolder() : nullptr;
    if (!store || !holder)
        return -1;
    for (int i = 0; i < store->getTracesCount(); ++i)
        if (store->getTrace(i) == holder)
            return i;
    return -1;
}

void PCKMOTraces::slotUIHolderModeChanged(int new_index)
{
    // Indexes outside HOLDER_OFF..HOLDER_AVER20, such as -1 from a cleared combo, are ignored.
    if (!_mode_traces || new_index < SKMOTraces::HOLDER_OFF || new_index > SKMOTraces::HOLDER_AVER20)
        return;
    // QSignalBlocker accepts null; without an interface nothing is blocked.
    const QSignalBlocker blocker(_ui ? _ui->comb_kmo_trace_holder : nullptr);
    // The old holder goes first, announced with its own position in the list.
    const int index = holderIndex();
    if (index >= 0) {
        if (auto* store = _mode_traces->getTracesStore())
            store->notifyRemovingTraceHolder(index);
        _mode_traces->removeTraceHolder();
    }
    // The mode is stored before createTraceHolder so the new holder is built for it.
    _mode_traces->setTraceHolderMode(quint8(new_index));
    if (new_index != SKMOTraces::HOLDER_OFF) {
        if (_ui)
            _ui->b_kmo_remove_traces->setEnabled(true);
        _mode_traces->createTraceHolder();
    }
    // Controls follow the new index, off included.
    showHolderControls(new_index);
}

void PCKMOTraces::slotUiTraceHolderRefresh()
{
    if (_mode_traces)
        _mode_traces->refreshTraceHolder();
}

void PCKMOTraces::slotUiTraceHolderColor()
{
    if (!_mode_traces || !_ui)
        return;
    // Only a minimum or maximum holder draws one line in a colour of its own.
    const int mode = _ui->comb_kmo_trace_holder->currentIndex();
    if (mode != SKMOTraces::HOLDER_MIN && mode != SKMOTraces::HOLDER_MAX)
        return;
    // Without a custom colour the picker opens on a fixed starting colour.
    const QColor start = _mode_traces->isTraceHolderCustomColorEnabled()
                             ? _mode_traces->getTraceHolderCustomColor()
                             : QColor(QStringLiteral("#0abab5"));
    const QColor color = Ui::Components::ColorPicker::pick(start, _ui->btn_kmo_trace_holder_color, QString());
    // A cancelled picker answers with an invalid colour and changes nothing.
    if (!color.isValid())
        return;
    _mode_traces->setTraceHolderCustomColor(color);
    // The custom palette makes the holder draw in the picked colour.
    _mode_traces->setTraceHolderPalette(SKMOTraces::CUSTOM_PALETTE);
    showHolderColour();
}

void PCKMOTraces::slotRemovedTraceHolder(int index)
{
    // With no entries pool there are no rows to renumber.
    if (!_entries_pool)
        return;
    // Holder removed at 2: rows 3 and 4 become 2 and 3; rows at 2 or below keep their index.
    for (Ui::Components::ATracesListEntry* entry : _entries_pool->usedItems())
        if (entry->index() > index)
            entry->setIndex(entry->index() - 1);
}

} // namespace Controller::KMO
