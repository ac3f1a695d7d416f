#pragma once

#include "charts/KMO/ZKMOChartView.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/EParseScanRangeOptions.h"
#include "ui/controllers/abstract/ZComboChange.h"
#include "ui/controllers/abstract/ZScanRangeFields.h"

#include <QPointer>
#include <optional>

class QComboBox;
class QLabel;

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
class SKMODeviceParams;
namespace DS {
class KMORangeSliced;
}
} // namespace ZData::KMO

namespace Controller::KMO {

// The spectrum scan page: start, stop, centre, span, bandwidth, scan mode and RF input of the range that
// the selected spectrum chart view shows. It follows the selection and keeps no copy of the range's values.
class PCKMOScan : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    PCKMOScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOScan() override;

    void initDependencies() override;
    void initPage() override;

    ZChart::KMO::ZKMOChartView* selectedChartView() const { return _selected_chartview; }
    // The range of the selected view; null without a view or range.
    ZData::KMO::DS::KMORangeSliced* targetRange() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void refreshControls() override;

public slots:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text, EParseScanRangeOptions option);
    void slotUiBWIndexChanged(int new_index);
    void slotChangedBWIndex();
    void slotUiRFIIndexChanged(int new_index);
    void slotChangedRFIIndex();
    void slotUiScanModeChanged(int new_index);
    void slotChangedScanMode();
    void slotSelectedNewChartView();
    // A through recording started or ended: the fields that change its grid follow it.
    void slotMeasuringThrough(bool measuring);

private:
    enum ERangeCombo { BAND, RFI, SCAN_MODE, COMBOS_COUNT };
    using RangeSetter = void (ZData::KMO::DS::KMORangeSliced::*)(quint8);

    void logStep(const char* method) const;
    bool hasWidgets() const;
    std::optional<ZData::KMO::EKMORangeNo> targetRangeNo() const;
    // The target range with its check line; null without a view, and quietly so.
    ZData::KMO::DS::KMORangeSliced* checkedTargetRange() const;
    void connectTargetRange();
    void disconnectRange();
    // Drops the combo changes still waiting and gives their combos back.
    void cancelPendingChanges();
    // A combo's choice for the target range, applied between two iterations of the scan.
    void changeRangeCombo(ERangeCombo which, int new_index, RangeSetter setter);
    void showRangeCombo(QComboBox* combo, std::optional<quint8> index);
    void fillRFInputCombo();
    void retextRFInputCombo();

    QPointer<ZChart::KMO::ZKMOChartView> _selected_chartview;
    QPointer<ZData::KMO::DS::KMORangeSliced> _connected_range;
    bool _disconnecting = false;
    QMetaObject::Connection _view_connection;
    Controller::Abstract::ZConnectionList _range_connections;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    ZData::KMO::SKMODeviceParams* _kmo_dp = nullptr;
    ZData::KMO::SKMOCalibration* _kmo_calib = nullptr;

    Controller::Abstract::ZScanRangeFields _range_fields;
    QComboBox* _combos[COMBOS_COUNT] = {};
    QLabel* _rfi_label = nullptr;
    Controller::Abstract::ZComboChange _combo_changes[COMBOS_COUNT];
    // The pending change's range going away with the service's resources.
    QMetaObject::Connection _pending_range_gone[COMBOS_COUNT];
};

} // namespace Controller::KMO
