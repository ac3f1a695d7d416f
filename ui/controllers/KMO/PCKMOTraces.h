#pragma once

#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "ui/components/KMO/KMOTracesListEntry.h"
#include "ui/controllers/abstract/TTracesPgController.h"

namespace Controller::KMO {

// The spectrum traces page: traces of the selected view's range, S11 text files, and the trace holder
// with its hold mode, refresh and colour.
class PCKMOTraces
    : public Controller::Abstract::TTracesPgController<ZData::KMO::SKMODataScan, ZData::KMO::SKMOTraces,
                                                       Ui::Components::KMO::KMOTracesListEntry,
                                                       ZData::EDeviceClasses::KMO> {
    Q_OBJECT

public:
    PCKMOTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOTraces() override;

    // The range of the selected chart view; the first one when none is selected.
    ZData::KMO::EKMORangeNo selectedRange() const;
    // Built on first use while the page is loaded, in the trace save folder; no title and no filter, the
    // suffix "s1p". Null while unloaded.
    QFileDialog* holderSaveDialog();

    void restoreSettings() override;

public slots:
    void slotUIHolderModeChanged(int new_index);
    void slotUiTraceHolderRefresh();
    void slotUiTraceHolderColor();
    void slotUiSaveTraceHolderToFile();
    void slotProcessTraceHolderSaveFile(int dialog_result);
    void slotTraceHolderSaveFileFilterSelected(QString new_filter);

protected:
    void prepareFilters() override;
    void retranslateFilters() override;
    bool loadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void unloadResources() override;
    void saveTraceFile(const QString& path) override;
    void saveScanToMemory() override;

private:
    // Position of the holder in the store's list; -1 without one.
    int holderIndex() const;
    // Save button while the holder is on; colour row and refresh for minimum and maximum hold only.
    void showHolderControls(int mode);
    // The colour button shows the custom holder colour while it is switched on.
    void showHolderColour();
    // Rows above the removed holder move down with the store.
    void slotRemovedTraceHolder(int index);
    // The S11 entry of the translated filters maps to "s1p"; entries of an earlier language stay.
    void updateFilterSuffixes();
    QList<QMetaObject::Connection> _ui_holder_connections;
    QFileDialog* _save_dialog_trace_holder = nullptr;
};

} // namespace Controller::KMO
