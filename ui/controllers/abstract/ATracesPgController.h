#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/ObjectPool.h"
#include "ui/components/ATracesListEntry.h"
#include "ui/controllers/abstract/APgController.h"

#include <QFileDialog>
#include <QHash>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace Ui {
class MainWindow;
} // namespace Ui

namespace ZData::Abstract {
class ATracesStore;
} // namespace ZData::Abstract

namespace Controller::Abstract {

// Base of the traces pages: up to six stored traces beside the live scan, listed one pooled row per
// trace in the store's order. The list follows only the store's signals. The page saves the scan to a
// file, loads trace files, stores the scan in memory and removes all traces, and keeps the folders of
// its dialogs in the profile ("General": "trace_save_path", "trace_load_path"). The modes give the
// services, the widgets, the rows and the dialogs' filters.
class ATracesPgController : public APgController, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    using EntriesPool = ZCore::ObjectPool<Ui::Components::ATracesListEntry>;

    // The page's buttons and list, in the order save to file, load from file, save to memory, remove all
    // and the list of rows.
    template <typename Button, typename List> struct TWidgetSet {
        Button save_file{};
        Button load_file{};
        Button save_memory{};
        Button remove_traces{};
        List list{};
    };
    // The widgets, from the window's form.
    using TWidgets = TWidgetSet<QPushButton*, QVBoxLayout*>;
    // Where the mode's widgets stand in the window's form.
    using TWidgetFields = TWidgetSet<QPushButton* ::Ui::MainWindow::*, QVBoxLayout* ::Ui::MainWindow::*>;

    static constexpr int POOL_SIZE = 6;

    // mode names the page: tag "PC<mode>Traces", class "Controller::<mode>::PC<mode>Traces".
    ATracesPgController(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id,
                        const QString& mode, const TWidgetFields& fields);
    ~ATracesPgController() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Null while unloaded.
    const EntriesPool* entriesPool() const { return _entries_pool.get(); }
    // Built on first use while the page is loaded, in the restored folder and the current language; null
    // while unloaded. A file dialog holds a file system model with its own threads, so a page that is
    // never asked for one does not pay for it.
    QFileDialog* saveDialog();
    QFileDialog* loadDialog();
    // Name filter -> default suffix of the save dialogs; empty for a mode whose dialogs keep theirs.
    const QHash<QString, QString>& filterSuffixes() const { return _filter_suffixes; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // "Controller::<mode>::<class>", the prefix of the step lines.
    virtual QString qualifiedName() const;
    // None while the form is not set.
    virtual TWidgets pageWidgets() const;
    // The store of the mode's traces service; null while the service is unloaded.
    virtual ZData::Abstract::ATracesStore* currentTracesStore() const = 0;
    // A new row, number 0 to 5 in the pool; its factory methods have not run yet.
    virtual Ui::Components::ATracesListEntry* createEntry(int number) = 0;
    // Shows the store's trace at the index in the row.
    virtual void showTraceIn(Ui::Components::ATracesListEntry* entry, int index) = 0;
    virtual void loadTraceFile(const QString& path) = 0;
    virtual void saveTraceFile(const QString& path) = 0;
    virtual void saveScanToMemory() = 0;
    // Runs first when the page loads, before the dialogs exist.
    virtual void prepareFilters() {}
    // The dialogs' name filters in the current language; runs after their titles.
    virtual void retranslateFilters() = 0;
    // The save dialog was just built, with the page's interface connected. With a filter table its suffix
    // follows the filter the user chooses; the mode adds its own connections.
    virtual void connectSaveDialog();

    void buildDialog(QFileDialog*& slot, QFileDialog::AcceptMode accept_mode, QFileDialog::FileMode file_mode,
                     const QString& folder, void (ATracesPgController::*finished)(int));
    // The filter's suffix in the table, "s1p" for any other.
    QString suffixForFilter(const QString& filter) const;
    void logStep(const char* step, QtMsgType type = QtDebugMsg) const;
    void logLine(QtMsgType type, const QString& text) const;

    const QString _mode;
    const TWidgetFields _fields;
    ZData::Abstract::ATracesStore* _traces_store = nullptr;
    std::unique_ptr<EntriesPool> _entries_pool;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QHash<QString, QString> _filter_suffixes;
    // The folders the last restore found, for dialogs not built yet.
    QString _save_folder;
    QString _load_folder;

public slots:
    // The header and menu texts, the dialogs' titles, then their filters.
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotTracesListBecameFull();
    void slotTracesListBecameEmpty();
    // Opens the save dialog; with a filter table its suffix is the selected filter's.
    virtual void slotTraceSaveFile();
    void slotTraceSaveFileFilterSelected(QString new_filter);
    void slotProcessTraceSaveFile(int dialog_result);
    void slotTraceLoadFile();
    void slotProcessTraceLoadFile(int dialog_result);
    void slotUiSaveToMemory();
    void slotUiClearTraces();

private:
    void setFileButtonsEnabled(bool enabled);
    void deleteEntries();
};

} // namespace Controller::Abstract
