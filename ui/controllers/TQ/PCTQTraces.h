/*
 * Declares the reflectometer traces page as TTracesPgController instantiated on the reflectometer
 * data scan, traces service, list entry and device class VNA_TQ. Only the file filters are its
 * own.
 */
#pragma once

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "ui/components/TQ/TQTracesListEntry.h"
#include "ui/controllers/abstract/TTracesPgController.h"

namespace Controller::TQ {

// The reflectometer traces page: one trace format, S11 text files.
class PCTQTraces
    : public Controller::Abstract::TTracesPgController<ZData::TQ::STQDataScan, ZData::TQ::STQTraces,
                                                       Ui::Components::TQ::TQTracesListEntry,
                                                       ZData::EDeviceClasses::VNA_TQ> {
    Q_OBJECT

public:
    PCTQTraces(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCTQTraces() override;

protected:
    void retranslateFilters() override;
};

} // namespace Controller::TQ
