/*
 * Fills the shared scan-parameters indicator for the spectrum mode. The range shown comes from
 * showRange, the bandwidth label from the device's bandwidth table at that range's bandwidth
 * index, and the red mark from the scan generator's mode and target frequency. Range and generator
 * are held through guarded pointers, and their signals refresh the labels while they live.
 */
#include "ui/components/KMO/KMOScanParamsIndicator.h"

#include "core/managers/TranslateRegistry.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/components/ModeAssert.h"

#include <QLabel>

namespace Ui::Components::KMO {

using ZData::KMO::DS::KMORangeSliced;
using ZData::KMO::DS::KMOScanGenerator;

KMOScanParamsIndicator::KMOScanParamsIndicator(ZData::KMO::SKMODataScan* kmo_ds,
                                               ZData::KMO::SKMODeviceParams* kmo_dp, QWidget* parent)
    : AScanParamsIndicator(parent), _kmo_ds(kmo_ds), _kmo_dp(kmo_dp)
{
    _mode = QStringLiteral("kmo");
    assertModeMember(_kmo_ds, _mode, "ds");
    assertModeMember(_kmo_dp, _mode, "dp");
    connectCommon();
    _generator = _kmo_ds ? _kmo_ds->getScanGenerator() : nullptr;
    if (_generator) {
        connect(_generator, &KMOScanGenerator::signalModeChanged, this, &KMOScanParamsIndicator::updateMark);
        connect(_generator, &KMOScanGenerator::signalTargetFreqChanged, this,
                &KMOScanParamsIndicator::updateMark);
    }
    // Null picks the first range, so the labels are filled before any view is selected.
    showRange(nullptr);
    slotLangLoaded();
}

KMOScanParamsIndicator::~KMOScanParamsIndicator() = default;

void KMOScanParamsIndicator::showRange(KMORangeSliced* range)
{
    if (!range && _kmo_ds)
        range = _kmo_ds->getRangeSliced(ZData::KMO::EKMORangeNo::FIRST);
    // Only the previous range's bandwidth signal is dropped; without this, every range ever shown
    // would keep updating the label.
    disconnect(_bandwidth_connection);
    _bandwidth_connection = {};
    _kmo_range = range;
    setRange(range);
    if (range)
        _bandwidth_connection = connect(range, &KMORangeSliced::signalChangedBWIndex, this,
                                        &KMOScanParamsIndicator::updateBandwidthLabel);
    updateBandwidthLabel();
}

void KMOScanParamsIndicator::updateBandwidthLabel()
{
    if (!_kmo_dp || !_kmo_range)
        return;
    const QVector<float>& bandwidths = _kmo_dp->getBandwidths();
    const int index = _kmo_range->getBWIndex();
    // An index past the device's table leaves the previous text instead of reading out of range.
    if (index >= bandwidths.size())
        return;
    setValueLabel(_bw_value, double(bandwidths.at(index)),
                  ZCore::LM::TranslateRegistry::instance().units_hertz);
}

void KMOScanParamsIndicator::updateMark()
{
    const quint8 mode = _generator ? _generator->getMode() : KMOScanGenerator::MODE_OFF;
    // Any other mode, off included, clears the mark.
    if (mode != KMOScanGenerator::MODE_POINT && mode != KMOScanGenerator::MODE_S21) {
        showMark(QString());
        return;
    }
    // S21 shows only its mode name; point mode adds the target frequency in hertz.
    QString text = qtTrId("wb_pscan_process_indicator_generator") + QStringLiteral(": ");
    if (mode == KMOScanGenerator::MODE_S21) {
        showMark(text + qtTrId("wb_pgen_mode_s21"));
        return;
    }
    text +=
        qtTrId("wb_pgen_mode_point") + QLatin1Char(' ') +
        formatValue(_generator->getTargetFreq().hz(), ZCore::LM::TranslateRegistry::instance().units_hertz);
    showMark(text);
}

} // namespace Ui::Components::KMO
