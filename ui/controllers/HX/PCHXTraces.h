#pragma once

#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXTracesListEntry.h"
#include "ui/controllers/abstract/TTracesPgController.h"

namespace Controller::HX {

// The two-port traces page. The save dialog offers the formats the active scan channel can fill; its
// default suffix follows the chosen filter.
class PCHXTraces
    : public Controller::Abstract::TTracesPgController<ZData::HX::SHXDataScan, ZData::HX::SHXTraces,
                                                       Ui::Components::HX::HXTracesListEntry,
                                                       ZData::EDeviceClasses::VNA_HX> {
    Q_OBJECT

public:
    PCHXTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXTraces() override;

protected:
    bool loadConnections() override;
    bool loadUIConnections() override;

    void prepareFilters() override;
    void retranslateFilters() override;

public slots:
    void slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);

private:
    void updateFilterSuffixes();
    void updateSaveFilters(ZData::HX::EHXScanChannels channel);
};

} // namespace Controller::HX
