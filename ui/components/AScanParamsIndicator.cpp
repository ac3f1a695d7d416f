/*
 * Shows the sweep settings as one line of labels: a title and value each for start, stop, points
 * and bandwidth, then a separator and a red delay mark. `bindServices` stores the calibration,
 * data scan and device-parameter services and the data scan's range slicer, and connects their
 * signals. The values are written only when those signals or a language load arrive. Each slot
 * refreshes just the labels its source affects. `formatValue` turns a number into a mantissa with
 * a unit prefix, cut rather than rounded to two decimals.
 */
#include "ui/components/AScanParamsIndicator.h"

#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/abstract/ASScanDeviceParams.h"
#include "core/services/abstract/ASVectorCalibration.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/ds/ScanPP.h"
#include "ui/components/ModeAssert.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace Ui::Components {

namespace {

namespace UIM = ZCore::UtilityModules::UI;

const QColor WHITE(255, 255, 255);
const QColor RED(255, 0, 0);

} // namespace

AScanParamsIndicator::AScanParamsIndicator(QWidget* parent) : QWidget(parent)
{
    // The system's general font with a serif hint at 14 points, shared by every label.
    _indicator_font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    _indicator_font.setStyleHint(QFont::Serif);
    _indicator_font.setPointSize(14);
    initUi();
}

AScanParamsIndicator::~AScanParamsIndicator() = default;

void AScanParamsIndicator::initUi()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // `makeLabel` appends each label to the layout, so the order of these calls is the order of
    // the line on screen.
    _start_title = makeLabel(WHITE);
    _start_value = makeLabel(WHITE);
    _stop_title = makeLabel(WHITE);
    _stop_value = makeLabel(WHITE);
    _points_title = makeLabel(WHITE);
    _points_value = makeLabel(WHITE);
    _bw_title = makeLabel(WHITE);
    _bw_value = makeLabel(WHITE);
    _el_delay_separator = makeLabel(WHITE);
    _el_delay_mark = makeLabel(RED);
    // The separator is the only fixed text; the mark's text comes from the translation.
    _el_delay_separator->setText(QStringLiteral(" | "));
}

QLabel* AScanParamsIndicator::makeLabel(const QColor& colour)
{
    auto* label = new QLabel(QString(), this);
    label->setFont(_indicator_font);
    UIM::prependTextColor(label, colour);
    // Uses the horizontal layout set up in `initUi`, so it can only be called after that layout
    // exists.
    layout()->addWidget(label);
    return label;
}

void AScanParamsIndicator::retranslateTitles()
{
    _start_title->setText(qtTrId("wb_pscan_params_indicator_start"));
    _stop_title->setText(qtTrId("wb_pscan_params_indicator_stop"));
    // The layout has no spacing, so titles after the first get a leading space to stand apart from
    // the value before them.
    UIM::prependLabelText(_stop_title, QStringLiteral(" "));
    _points_title->setText(qtTrId("wb_pscan_params_indicator_points"));
    UIM::prependLabelText(_points_title, QStringLiteral(" "));
    _bw_title->setText(qtTrId("wb_pscan_params_indicator_bw"));
    UIM::prependLabelText(_bw_title, QStringLiteral(" "));
    _el_delay_mark->setText(qtTrId("wb_pscan_params_indicator_ed"));
}

void AScanParamsIndicator::bindServices(const QString& mode, ZData::Abstract::ASVectorCalibration* calib,
                                        ZData::Abstract::ASweepDataScan* ds,
                                        ZData::Abstract::ASScanDeviceParams* dp)
{
    _mode = mode;
    _calib = calib;
    _ds = ds;
    _dp = dp;
    assertModeMember(_calib, _mode, "calib");
    assertModeMember(_ds, _mode, "ds");
    assertModeMember(_dp, _mode, "dp");
    // The slicer is taken from the data scan; without a data scan there is none.
    _ds_range = _ds ? _ds->getRangeSliced() : nullptr;
    assertModeMember(_ds_range, _mode, "ds_range");

    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AScanParamsIndicator::slotLangLoaded);
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
            &AScanParamsIndicator::slotGotDeviceParams);
    if (_ds_range)
        connect(_ds_range, &ZData::DS::ARangeSliced::signalUpdated, this,
                &AScanParamsIndicator::slotRangeUpdated);
    if (_calib)
        connect(_calib, &ZData::Abstract::ASVectorCalibration::signalChangedBandwidthIdx, this,
                &AScanParamsIndicator::slotChangedBandwidthIdx);
    if (_ds)
        connect(_ds, &ZData::Abstract::ASweepDataScan::signalChangedElDelayValue, this,
                &AScanParamsIndicator::slotChangedElDelayValue);
    // No mark while no delay is applied, before the first delay signal too.
    updateElDelayMark();
}

void AScanParamsIndicator::slotLangLoaded()
{
    retranslateTitles();
    updateRangeLabels();
    updateBandwidthLabel();
}

void AScanParamsIndicator::slotRangeUpdated()
{
    updateRangeLabels();
}

void AScanParamsIndicator::slotChangedBandwidthIdx()
{
    updateBandwidthLabel();
}

void AScanParamsIndicator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only a bandwidth change in the device parameters can alter the listed bandwidths; other
    // options are ignored.
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        updateBandwidthLabel();
}

void AScanParamsIndicator::slotChangedElDelayValue()
{
    updateElDelayMark();
}

void AScanParamsIndicator::postProcessChanged(quint16 changing_pp)
{
    // Only the electrical-delay bit of the correction flags affects the mark.
    if (changing_pp == ZData::DS::ScanPP::EL_DELAY)
        updateElDelayMark();
}

void AScanParamsIndicator::updateRangeLabels()
{
    assertModeMember(_calib, _mode, "calib");
    assertModeMember(_ds_range, _mode, "ds_range");
    // The slicer pointer becomes null once its resources unload, and then the labels keep their
    // last text.
    if (!_ds_range)
        return;
    const QString& hertz = ZCore::LM::TranslateRegistry::instance().units_hertz;
    setValueLabel(_start_value, _ds_range->getStartFreq().hz(), hertz);
    setValueLabel(_stop_value, _ds_range->getStopFreq().hz(), hertz);
    _points_value->setText(QString::number(_ds_range->getPoints()));
}

void AScanParamsIndicator::updateBandwidthLabel()
{
    assertModeMember(_dp, _mode, "dp");
    // Both are needed: the device gives the list of bandwidths and the calibration gives the index
    // into it.
    if (!_dp || !_calib)
        return;
    const QVector<float>& bandwidths = _dp->getBandwidths();
    const int index = _calib->getBandwidthIdx();
    // Example: an index of 5 with four bandwidths returns here and keeps the old text.
    if (index < 0 || index >= bandwidths.size())
        return;
    setValueLabel(_bw_value, double(bandwidths.at(index)),
                  ZCore::LM::TranslateRegistry::instance().units_hertz);
}

void AScanParamsIndicator::updateElDelayMark()
{
    assertModeMember(_ds, _mode, "ds");
    // Both conditions are needed: an enabled delay with the value 0 hides the mark, just as a
    // disabled one does.
    const bool applied = _ds && _ds->isElDelayEnabled() && _ds->getElDelayValue() != 0;
    _el_delay_separator->setVisible(applied);
    _el_delay_mark->setVisible(applied);
}

void AScanParamsIndicator::setValueLabel(QLabel* target_label_value, double value, const QString& unit)
{
    Z_ASSERT((target_label_value) != nullptr);
    if (target_label_value)
        target_label_value->setText(formatValue(value, unit));
}

// Example: the mantissa 2.2999999999999998 gives 229.99999999999997 hundredths, which is within
// 1e-6 of 230, so the result is 2.3. The mantissa 1.2345 gives 123.45 hundredths, which is not
// near 123, so the floor gives 1.23. For negatives the floor moves away from zero: -1.235 gives
// -1.24.
double AScanParamsIndicator::cutToTwoDecimals(double mantissa)
{
    // 2.3 GHz gives the mantissa 2.2999999999999998: snap hundredths that lie within rounding noise of a
    // whole number before cutting.
    const double hundredths = mantissa * 100.0;
    const double nearest = std::round(hundredths);
    const double whole = std::abs(hundredths - nearest) < 1e-6 ? nearest : std::floor(hundredths);
    return whole / 100.0;
}

QString AScanParamsIndicator::formatValue(double value, const QString& unit)
{
    double mantissa = 0.0;
    // `unitPrefix` returns the prefix text and writes the matching mantissa into `mantissa`.
    const QString prefix = ZCore::UtilityModules::ZMath::unitPrefix(value, mantissa);
    // The 'g' format with six significant digits drops trailing zeros, so a cut mantissa of 2.30
    // prints as "2.3".
    return QString::number(cutToTwoDecimals(mantissa), 'g', 6) + QStringLiteral(" ") + prefix + unit;
}

} // namespace Ui::Components
