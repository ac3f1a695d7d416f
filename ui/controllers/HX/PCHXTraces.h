#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "ui/controllers/abstract/ATracesPgController.h"

#include <QHash>

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace Controller::HX {

// The two-port traces page. The save dialog offers the formats the active scan channel can fill; its
// default suffix follows the chosen filter.
class PCHXTraces : public Controller::Abstract::ATracesPgController {
    Q_OBJECT

public:
    PCHXTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXTraces() override;

    void initDependencies() override;
    void initPage() override;

    const QHash<QString, QString>& filterSuffixes() const { return _filter_suffixes; }

protected:
    bool loadConnections() override;
    bool loadUIConnections() override;
    void unloadResources() override;

    QString qualifiedName() const override;
    TWidgets pageWidgets() const override;
    ZData::Abstract::ATracesStore* currentTracesStore() const override;
    Ui::Components::ATracesListEntry* createEntry(int number) override;
    void showTraceIn(Ui::Components::ATracesListEntry* entry, int index) override;
    void loadTraceFile(const QString& path) override;
    void saveTraceFile(const QString& path) override;
    void saveScanToMemory() override;
    void prepareFilters() override;
    void connectSaveDialog() override;

public slots:
    void slotRetranslate() override;
    void slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);
    void slotTraceSaveFile() override;
    void slotTraceSaveFileFilterSelected(QString new_filter);
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    void updateFilterSuffixes();
    void updateSaveFilters(ZData::HX::EHXScanChannels channel);

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_traces = nullptr;
    // Name filter -> default suffix of the save dialog.
    QHash<QString, QString> _filter_suffixes;
};

} // namespace Controller::HX
