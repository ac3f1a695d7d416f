/*
 * Declares the reflectometer scan page. It is an APgScanController that keeps raw pointers to
 * three reflectometer services and builds the reflectometer's own indicators. The services and
 * indicators are only forward-declared here. The post-processing enum header is included because
 * the public slot takes that type.
 */
#pragma once

#include "core/services/TQ/ds/ETQScanPP.h"
#include "ui/controllers/abstract/APgScanController.h"

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
class STQDeviceParams;
} // namespace ZData::TQ

namespace Ui::Components::TQ {
class TQScanParamsIndicator;
class TQProcessIndicator;
} // namespace Ui::Components::TQ

namespace Controller::TQ {

// The reflectometer scan page: the shared scan page on the reflectometer services, with the
// reflectometer's status-bar indicators.
class PCTQScan : public Controller::Abstract::APgScanController {
    Q_OBJECT

public:
    PCTQScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCTQScan() override;

    void initDependencies() override;

    Ui::Components::TQ::TQScanParamsIndicator* scanParamsIndicator() const;
    Ui::Components::TQ::TQProcessIndicator* processIndicator() const;

protected:
    bool loadConnections() override;
    QString qualifiedName() const override;
    Ui::Components::AScanParamsIndicator* createScanParamsIndicator() override;
    Ui::Components::AProcessIndicator* createProcessIndicator() override;
    void useCWMode(bool enabled) override;

public slots:
    void slotScanChangedPostProcess(ZData::TQ::ETQScanPP changing_pp);

private:
    // All three are null until initDependencies takes them for VNA_TQ. This class never deletes
    // them.
    ZData::TQ::STQCalibration* _tq_calib = nullptr;
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
    ZData::TQ::STQDeviceParams* _tq_dp = nullptr;
};

} // namespace Controller::TQ
