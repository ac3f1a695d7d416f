/*
 * Runs a traces page: each load takes the mode's traces store, fills a pool of POOL_SIZE rows made
 * by the mode and wires the store's signals, so the list changes only when the store reports a
 * trace loaded, removed or cleared. A loaded trace takes a free row at the top of the list; a
 * removed or cleared one gives its row back to the pool. The save and load dialogs are built on
 * first use and deleted on unload, and their folders pass through the General settings group.
 * Because saveDialog and loadDialog return null while the pool is missing, loadResources must run
 * before the page can build a dialog.
 */
#include "ui/controllers/abstract/ATracesPgController.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "ui/components/FileDialogs.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace Controller::Abstract {

namespace {

using Ui::Components::ATracesListEntry;
using Ui::Components::FileDialogs;

// Keys under the General group; the default, save and restore methods all read or write both.
const QString TRACE_SAVE_PATH = QStringLiteral("trace_save_path");
const QString TRACE_LOAD_PATH = QStringLiteral("trace_load_path");

QString generalGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::General);
}

// Tolerates null because pageWidgets returns null widgets while the form is not set.
void setEnabled(QPushButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

} // namespace

ATracesPgController::ATracesPgController(MainWindow* parent, QWidget* target_page,
                                         const QString& page_header_tr_id, const QString& mode,
                                         const TWidgetFields& fields)
    : APgController(parent, target_page, page_header_tr_id), _mode(mode), _fields(fields)
{
    // For mode "tq" the tag is "PCtqTraces", so qualifiedName gives "Controller::tq::PCtqTraces".
    _tag = QStringLiteral("PC") + mode + QStringLiteral("Traces");
}

// The rows the window has adopted go with it; the page deletes them when it unloads.
ATracesPgController::~ATracesPgController() = default;

QString ATracesPgController::qualifiedName() const
{
    return QStringLiteral("Controller::") + _mode + QStringLiteral("::") + _tag;
}

ATracesPgController::TWidgets ATracesPgController::pageWidgets() const
{
    // The fields are pointers to members of the form, so the widgets can only be resolved once _ui
    // is set.
    if (!_ui)
        return {};
    return {_ui->*_fields.save_file, _ui->*_fields.load_file, _ui->*_fields.save_memory,
            _ui->*_fields.remove_traces, _ui->*_fields.list};
}

void ATracesPgController::logStep(const char* step, QtMsgType type) const
{
    // For example, logStep("loadResources") writes ">>
    // Controller::tq::PCtqTraces::loadResources.." at the given level, debug by default.
    ZCore::Utility::logLine(tag(), type,
                            QStringLiteral(">> ") + qualifiedName() + QStringLiteral("::") +
                                QLatin1String(step) + QStringLiteral(".."));
}

void ATracesPgController::logLine(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

bool ATracesPgController::loadConnections()
{
    logStep("loadConnections");
    // The store comes from loadResources; without one, only the settings signals below are
    // connected.
    if (_traces_store) {
        using Store = ZData::Abstract::ATracesStore;
        _connections << connect(_traces_store, &Store::signalLoadedTrace, this,
                                &ATracesPgController::slotLoadedTrace);
        _connections << connect(_traces_store, &Store::signalRemovingTrace, this,
                                &ATracesPgController::slotRemovingTrace);
        _connections << connect(_traces_store, &Store::signalClearedTraces, this,
                                &ATracesPgController::slotClearedTraces);
        _connections << connect(_traces_store, &Store::signalBecameFull, this,
                                &ATracesPgController::slotTracesListBecameFull);
        _connections << connect(_traces_store, &Store::signalBecameEmpty, this,
                                &ATracesPgController::slotTracesListBecameEmpty);
    }
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    _connections << connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            &ATracesPgController::generateDefaultSettings);
    _connections << connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                            &ATracesPgController::saveSettings);
    _connections << connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            &ATracesPgController::restoreSettings);
    return APgController::loadConnections();
}

bool ATracesPgController::unloadConnections()
{
    logStep("unloadConnections");
    return APgController::unloadConnections();
}

bool ATracesPgController::loadUIConnections()
{
    logStep("loadUIConnections");
    const TWidgets widgets = pageWidgets();
    // The list is not required here, but without all four buttons the method returns false and the
    // base's connections are not made.
    if (!widgets.save_file || !widgets.load_file || !widgets.save_memory || !widgets.remove_traces)
        return false;
    _ui_connections << connect(widgets.save_file, &QPushButton::released, this,
                               &ATracesPgController::slotTraceSaveFile);
    // Only a dialog that already exists is connected here; a dialog built later connects its
    // finished signal in buildDialog.
    if (_save_dialog)
        _ui_connections << connect(_save_dialog, &QFileDialog::finished, this,
                                   &ATracesPgController::slotProcessTraceSaveFile);
    _ui_connections << connect(widgets.load_file, &QPushButton::released, this,
                               &ATracesPgController::slotTraceLoadFile);
    if (_load_dialog)
        _ui_connections << connect(_load_dialog, &QFileDialog::finished, this,
                                   &ATracesPgController::slotProcessTraceLoadFile);
    _ui_connections << connect(widgets.save_memory, &QPushButton::released, this,
                               &ATracesPgController::slotUiSaveToMemory);
    _ui_connections << connect(widgets.remove_traces, &QPushButton::released, this,
                               &ATracesPgController::slotUiClearTraces);
    return APgController::loadUIConnections();
}

bool ATracesPgController::unloadUIConnections()
{
    logStep("unloadUIConnections");
    return APgController::unloadUIConnections();
}

void ATracesPgController::loadResources()
{
    logStep("loadResources");
    APgController::loadResources();
    // The filters are prepared before any dialog is built, so a new dialog gets them at once
    // through slotRetranslate.
    prepareFilters();
    _traces_store = currentTracesStore();
    Z_ASSERT((_traces_store) != nullptr);
    // The mode creates rows 0 to 5, and each gets its factory methods only once the whole pool is
    // filled.
    _entries_pool = std::make_unique<EntriesPool>(POOL_SIZE);
    for (int number = 0; number < POOL_SIZE; ++number)
        _entries_pool->add(createEntry(number));
    for (ATracesListEntry* entry : _entries_pool->freeItems())
        entry->initFactoryMethods();
}

void ATracesPgController::unloadResources()
{
    logStep("unloadResources");
    // deleteEntries drops the pool, so saveDialog and loadDialog return null until the next load.
    _traces_store = nullptr;
    deleteEntries();
    // The dialogs are deleted with the page's resources; the next load rebuilds them in
    // _save_folder and _load_folder.
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    // The table is emptied here, and prepareFilters can refill it on the next load.
    _filter_suffixes.clear();
    APgController::unloadResources();
}

void ATracesPgController::deleteEntries()
{
    if (!_entries_pool)
        return;
    for (ATracesListEntry* entry : _entries_pool->usedItems())
        delete entry;
    for (ATracesListEntry* entry : _entries_pool->freeItems())
        delete entry;
    _entries_pool.reset();
}

void ATracesPgController::setFileButtonsEnabled(bool enabled)
{
    const TWidgets widgets = pageWidgets();
    setEnabled(widgets.load_file, enabled);
    setEnabled(widgets.save_memory, enabled);
}

void ATracesPgController::slotLoadedTrace(int new_trace_data_index)
{
    if (!_entries_pool)
        return;
    ATracesListEntry* entry = _entries_pool->acquire();
    // When all six rows are in use, acquire yields none and the trace is not listed.
    if (!entry)
        return;
    const TWidgets widgets = pageWidgets();
    // Inserting at position 0 puts the newest trace at the top of the list.
    if (widgets.list)
        widgets.list->addWidget(entry, 0);
    showTraceIn(entry, new_trace_data_index);
    entry->setIndex(new_trace_data_index);
    entry->show();
    setEnabled(widgets.remove_traces, true);
}

void ATracesPgController::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_entries_pool)
        return;
    ATracesListEntry* removed = nullptr;
    for (ATracesListEntry* entry : _entries_pool->usedItems()) {
        // A row with a negative index never matches a removal.
        if (entry->index() >= 0 && entry->index() == removing_trace_data_index) {
            removed = entry;
            break;
        }
    }
    if (!removed)
        return;
    if (QVBoxLayout* list = pageWidgets().list)
        list->removeWidget(removed);
    _entries_pool->release(removed);
    // The remaining rows are renumbered in pool order: rows 0, 1 and 2 with row 1 removed become 0
    // and 1.
    int index = 0;
    for (ATracesListEntry* entry : _entries_pool->usedItems())
        entry->setIndex(index++);
    // A removal leaves room, so loading a file and saving to memory are enabled again.
    setFileButtonsEnabled(true);
}

void ATracesPgController::slotClearedTraces()
{
    setFileButtonsEnabled(true);
    if (QVBoxLayout* list = pageWidgets().list) {
        // takeAt frees only the layout items; the rows stay alive and go back to the pool below.
        while (QLayoutItem* item = list->takeAt(0))
            delete item;
    }
    if (_entries_pool)
        _entries_pool->releaseAll();
}

void ATracesPgController::slotTracesListBecameFull()
{
    // A full store disables loading and saving to memory; saving to a file and removing traces
    // stay enabled.
    setFileButtonsEnabled(false);
}

void ATracesPgController::slotTracesListBecameEmpty()
{
    setEnabled(pageWidgets().remove_traces, false);
    setFileButtonsEnabled(true);
}

void ATracesPgController::slotRetranslate()
{
    APgController::slotRetranslate();
    if (_save_dialog)
        _save_dialog->setWindowTitle(qtTrId("wb_pgtrace_save_dialog_title"));
    if (_load_dialog)
        _load_dialog->setWindowTitle(qtTrId("wb_pgtrace_load_dialog_title"));
    retranslateFilters();
}

QFileDialog* ATracesPgController::saveDialog()
{
    // Returns the dialog already built, or null while the page is unloaded, so no dialog is built
    // twice or outside a load.
    if (_save_dialog || !_entries_pool)
        return _save_dialog;
    buildDialog(_save_dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, _save_folder,
                &ATracesPgController::slotProcessTraceSaveFile);
    connectSaveDialog();
    // Sets the new dialog's title and, through retranslateFilters, its filters in the current
    // language.
    slotRetranslate();
    return _save_dialog;
}

QFileDialog* ATracesPgController::loadDialog()
{
    if (_load_dialog || !_entries_pool)
        return _load_dialog;
    buildDialog(_load_dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, _load_folder,
                &ATracesPgController::slotProcessTraceLoadFile);
    slotRetranslate();
    return _load_dialog;
}

void ATracesPgController::buildDialog(QFileDialog*& slot, QFileDialog::AcceptMode accept_mode,
                                      QFileDialog::FileMode file_mode, const QString& folder,
                                      void (ATracesPgController::*finished)(int))
{
    slot = FileDialogs::make(_parent, accept_mode, file_mode, QStringLiteral("s1p"));
    // With no restored folder, the dialog keeps the directory it was made with.
    if (!folder.isEmpty())
        slot->setDirectory(folder);
    // Among the interface connections: an unloaded page takes no answer of its dialog.
    _ui_connections << connect(slot, &QFileDialog::finished, this, finished);
}

void ATracesPgController::slotTraceSaveFile()
{
    QFileDialog* dialog = saveDialog();
    if (!dialog)
        return;
    // open returns at once; the user's answer arrives later through finished and
    // slotProcessTraceSaveFile.
    dialog->open();
    // The default suffix is taken from the filter already selected, because filterSelected only
    // reports later changes.
    if (!_filter_suffixes.isEmpty())
        slotTraceSaveFileFilterSelected(dialog->selectedNameFilter());
}

void ATracesPgController::slotTraceSaveFileFilterSelected(QString new_filter)
{
    // Reached only from the save dialog or slotTraceSaveFile, which both need the dialog to exist.
    Z_ASSERT((_save_dialog) != nullptr);
    if (_save_dialog)
        _save_dialog->setDefaultSuffix(suffixForFilter(new_filter));
}

QString ATracesPgController::suffixForFilter(const QString& filter) const
{
    // A filter missing from the table falls back to "s1p", and so does an empty filter.
    return _filter_suffixes.value(filter, QStringLiteral("s1p"));
}

void ATracesPgController::connectSaveDialog()
{
    // Among the interface connections: an unloaded page takes no choice of its dialog.
    if (_save_dialog && !_filter_suffixes.isEmpty())
        _ui_connections << connect(_save_dialog, &QFileDialog::filterSelected, this,
                                   &ATracesPgController::slotTraceSaveFileFilterSelected);
}

void ATracesPgController::slotProcessTraceSaveFile(int dialog_result)
{
    const std::optional<QString> file =
        FileDialogs::acceptedFile(_save_dialog, dialog_result, tag(), QStringLiteral("save"));
    // Without an accepted file, neither saveTraceFile nor showFileNextTime runs.
    if (!file)
        return;
    saveTraceFile(*file);
    FileDialogs::showFileNextTime(_save_dialog, *file);
}

void ATracesPgController::slotTraceLoadFile()
{
    if (QFileDialog* dialog = loadDialog())
        dialog->open();
}

void ATracesPgController::slotProcessTraceLoadFile(int dialog_result)
{
    const std::optional<QString> file =
        FileDialogs::acceptedFile(_load_dialog, dialog_result, tag(), QStringLiteral("load"));
    // Without an accepted file, neither loadTraceFile nor showFileNextTime runs.
    if (!file)
        return;
    loadTraceFile(*file);
    FileDialogs::showFileNextTime(_load_dialog, *file);
}

void ATracesPgController::slotUiSaveToMemory()
{
    saveScanToMemory();
}

void ATracesPgController::slotUiClearTraces()
{
    // Only the store is asked to clear; the rows follow when it emits signalClearedTraces.
    if (_traces_store)
        _traces_store->clearTraces();
}

void ATracesPgController::generateDefaultSettings()
{
    logStep("generateDefaultSettings", QtInfoMsg);
    Z_ASSERT((_traces_store) != nullptr);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        logLine(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_default_settings"));
        return;
    }
    // Both folders default to the store's traces folder, or to an empty path without a store.
    const QString traces_dir = _traces_store ? _traces_store->getTracesDir() : QString();
    settings->beginGroup(generalGroup());
    settings->setValue(TRACE_SAVE_PATH, traces_dir);
    settings->setValue(TRACE_LOAD_PATH, traces_dir);
    settings->endGroup();
}

void ATracesPgController::saveSettings()
{
    logStep("saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        logLine(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_settings"));
        return;
    }
    settings->beginGroup(generalGroup());
    // The canonical path of a folder that no longer exists is empty; a dialog not built yet still stands
    // in the restored folder.
    settings->setValue(TRACE_SAVE_PATH,
                       (_save_dialog ? _save_dialog->directory() : QDir(_save_folder)).canonicalPath());
    settings->setValue(TRACE_LOAD_PATH,
                       (_load_dialog ? _load_dialog->directory() : QDir(_load_folder)).canonicalPath());
    settings->endGroup();
}

void ATracesPgController::restoreSettings()
{
    logStep("restoreSettings", QtInfoMsg);
    // Values are read from a copy, so nothing here changes the live settings.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logLine(QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    copy.beginGroup(generalGroup());
    const QString traces_dir = _traces_store ? _traces_store->getTracesDir() : QString();
    // The result is kept so that a dialog built later still opens in the restored folder, falling
    // back to the traces folder.
    _save_folder = FileDialogs::restoreFolder(_save_dialog, copy, TRACE_SAVE_PATH, traces_dir, tag());
    _load_folder = FileDialogs::restoreFolder(_load_dialog, copy, TRACE_LOAD_PATH, traces_dir, tag());
    // Only the free rows restore their settings; rows showing a trace are skipped.
    if (_entries_pool)
        for (ATracesListEntry* entry : _entries_pool->freeItems())
            entry->restoreSettings(&copy);
    copy.endGroup();
}

} // namespace Controller::Abstract
