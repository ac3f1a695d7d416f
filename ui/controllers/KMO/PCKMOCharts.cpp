/*
 * Drives the charts tab for the KMO device class. initDependencies pulls the data scan and traces
 * services from the device preset, and loadResources binds the trace-row list to the traces store.
 * Each time a chart view is selected, the rows are rebound to that view, all KMO views of the main
 * window are snapshotted as the group, and the view's power axis limits are loaded into the spin
 * boxes. The waterfall combos, power limits and trace buttons then write to the selected view or
 * to every live member of that group. The group is held as guarded pointers, so views that have
 * been destroyed drop out.
 */
#include "ui/controllers/KMO/PCKMOCharts.h"

#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace Controller::KMO {

using ZChart::KMO::ZKMOChartView;

// The trace-row list is built from two callbacks: a filter that keeps a row only for traces that
// are not empty, and a lookup of the view's series store at a trace index.
PCKMOCharts::PCKMOCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgChartsController(parent, target_page, page_header_tr_id),
      // The holder reads as empty: it gets no row.
      _trace_rows(
          [](const ZKMOChartView&, const ZData::KMO::TrM::KMOTraceData& trace) { return !trace.isEmpty(); },
          [](ZKMOChartView& view, int index) { return view.getTraceSeriesStore(index); })
{
    _tag = QStringLiteral("PCKMOCharts");
}

PCKMOCharts::~PCKMOCharts() = default;

void PCKMOCharts::initDependencies()
{
    // A missing preset leaves both services null. The asserts flag that case, and the later code
    // checks each pointer before using it.
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::KMO);
    // qobject_cast yields null when the preset's service is not of the KMO type, which the assert
    // then reports.
    _kmo_ds = preset ? qobject_cast<ZData::KMO::SKMODataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_kmo_ds) != nullptr);
    _kmo_traces = preset ? qobject_cast<ZData::KMO::SKMOTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_kmo_traces) != nullptr);
}

void PCKMOCharts::slotUICInitialized()
{
    // Fills the arrangement combo with the KMO arrangements; when the form is absent a null combo
    // is passed.
    fillArrangements(_ui ? _ui->comb_kmo_plots_arrangement_ : nullptr, ZData::EDeviceClasses::KMO);
}

void PCKMOCharts::slotChangedArrangementConfig(uint new_config_idx)
{
    // The reprocess loop below covers the group as it was snapshotted at the last view selection,
    // not the main window's current views.
    showArrangement(_ui ? _ui->comb_kmo_plots_arrangement_ : nullptr, new_config_idx);
    // Views the arrangement has just shown draw their range's data at once.
    for (ZKMOChartView* view : group())
        view->reprocessScanRangeData();
}

bool PCKMOCharts::loadConnections()
{
    // Each selection in the main window rebuilds the trace rows and the group through
    // slotSelectedNewChartView.
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCKMOCharts::slotSelectedNewChartView);
    // The generator is wired only when the data scan has one; its mode decides whether the
    // arrangement combo can be used.
    if (auto* generator = _kmo_ds ? _kmo_ds->getScanGenerator() : nullptr)
        _connections << connect(generator, &ZData::KMO::DS::KMOScanGenerator::signalModeChanged, this,
                                &PCKMOCharts::slotScanGeneratorModeChanged);
    return APgChartsController::loadConnections();
}

bool PCKMOCharts::unloadConnections()
{
    // The trace rows are unbound from the selected view here; slotSelectedNewChartView binds them
    // again.
    _trace_rows.unbindView();
    return APgChartsController::unloadConnections();
}

bool PCKMOCharts::loadUIConnections()
{
    // Without the form nothing is connected, and the shared UI connections are skipped too.
    if (!_ui)
        return false;
    _ui_connections << connect(_ui->comb_kmo_plots_arrangement_,
                               qOverload<int>(&QComboBox::currentIndexChanged), this,
                               [this](int index) { slotUIChartArrangeChanged(index); });
    // The two power spin boxes constrain each other; see slotUIPowerMinChanged and
    // slotUIPowerMaxChanged.
    _ui_connections << connect(_ui->sb_kmo_power_min, qOverload<int>(&QSpinBox::valueChanged), this,
                               &PCKMOCharts::slotUIPowerMinChanged);
    _ui_connections << connect(_ui->sb_kmo_power_max, qOverload<int>(&QSpinBox::valueChanged), this,
                               &PCKMOCharts::slotUIPowerMaxChanged);
    const auto index_changed = qOverload<int>(&QComboBox::currentIndexChanged);
    _ui_connections << connect(_ui->comb_kmo_paletteWFall, index_changed, this,
                               &PCKMOCharts::slotUIpaletteWfall);
    _ui_connections << connect(_ui->comb_kmo_wfall_scale, index_changed, this,
                               &PCKMOCharts::slotUIScaleWFall);
    _ui_connections << connect(_ui->comb_kmo_wfall, index_changed, this, &PCKMOCharts::slotUIWfall);
    _ui_connections << connect(_ui->comb_kmo_wfall_mode_speed, index_changed, this,
                               &PCKMOCharts::slotUIModeSpeed);
    // Show and hide act only on the selected view, not on the group.
    _ui_connections << connect(_ui->b_kmo_show_traces, &QPushButton::released, this,
                               &PCKMOCharts::slotUiShowTraces);
    _ui_connections << connect(_ui->b_kmo_hide_traces, &QPushButton::released, this,
                               &PCKMOCharts::slotUiHideTraces);
    return APgChartsController::loadUIConnections();
}

void PCKMOCharts::loadResources()
{
    APgChartsController::loadResources();
    // The base resources load first. The store is set before build so that the rows are built
    // against it. A null store trips the assert.
    ZData::KMO::TrM::KMOTracesStore* store = _kmo_traces ? _kmo_traces->getTracesStore() : nullptr;
    Z_ASSERT((store) != nullptr);
    _trace_rows.setStore(store);
    // Built on the first load and kept, as on the other charts pages.
    _trace_rows.build(_ui ? _ui->gl_kmo_chart_traces : nullptr);
    // Hidden after every load, whatever the on/off combo still shows.
    showWaterfallRows(false);
}

void PCKMOCharts::unloadResources()
{
    // The reverse of loadResources: the rows are cleared and the store released before the shared
    // resources unload.
    _trace_rows.clear();
    _trace_rows.setStore(nullptr);
    APgChartsController::unloadResources();
}

void PCKMOCharts::slotUiShowTraces()
{
    // A click with no selected view trips the assert and otherwise does nothing.
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setTracesVisible(true);
}

void PCKMOCharts::slotUiHideTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setTracesVisible(false);
}

// Shows or hides the waterfall palette, speed and scale combos with their labels; the on/off combo
// itself stays visible.
void PCKMOCharts::showWaterfallRows(bool visible)
{
    if (!_ui)
        return;
    for (QWidget* widget :
         {static_cast<QWidget*>(_ui->comb_kmo_paletteWFall),
          static_cast<QWidget*>(_ui->comb_kmo_wfall_mode_speed),
          static_cast<QWidget*>(_ui->label_kmo_wfall_mode_speed),
          static_cast<QWidget*>(_ui->comb_kmo_wfall_scale), static_cast<QWidget*>(_ui->label_kmo_wfall_scale),
          static_cast<QWidget*>(_ui->label_kmo_wfall_mode_palette)})
        widget->setVisible(visible);
}

void PCKMOCharts::slotUIWfall(int target_idx)
{
    // Only index 1 shows the option rows; the raw index is passed to each view's
    // setWaterfallEnabled.
    showWaterfallRows(target_idx == 1);
    // The group is taken once, so each view receives the same list it belongs to before its
    // waterfall is switched.
    const QList<ZKMOChartView*> views = group();
    for (ZKMOChartView* view : views) {
        view->setViewsGroup(views);
        view->setWaterfallEnabled(target_idx);
    }
}

void PCKMOCharts::slotUIpaletteWfall(int target_idx)
{
    // Palette, scale and speed each go to every live group member, with the combo index narrowed
    // to 8 bits.
    for (ZKMOChartView* view : group())
        view->setWaterfallPalette(quint8(target_idx));
}

void PCKMOCharts::slotUIScaleWFall(int target_idx)
{
    for (ZKMOChartView* view : group())
        view->setWaterfallScale(quint8(target_idx));
}

void PCKMOCharts::slotUIModeSpeed(int target_idx)
{
    for (ZKMOChartView* view : group())
        view->setWaterfallSpeed(quint8(target_idx));
}

QList<ZKMOChartView*> PCKMOCharts::group() const
{
    // Copies out the group members still alive; views destroyed since the last selection have null
    // guards and are skipped.
    QList<ZKMOChartView*> out;
    for (const QPointer<ZKMOChartView>& view : _group)
        if (view)
            out << view.data();
    return out;
}

QList<ZKMOChartView*> PCKMOCharts::selectedThenGroup() const
{
    // The selected view comes first and is not repeated, so it is updated once even when it is
    // also in the group.
    QList<ZKMOChartView*> out;
    if (_selected_chartview)
        out << _selected_chartview.data();
    for (ZKMOChartView* view : group())
        if (view != _selected_chartview)
            out << view;
    return out;
}

QList<ZKMOChartView*> PCKMOCharts::views() const
{
    // Keeps every main-window chart view that qobject_cast accepts as a KMO view, in the main
    // window's order.
    QList<ZKMOChartView*> out;
    if (_parent)
        for (ZChart::Abstract::AChartView* view : _parent->getChartViews())
            if (auto* kmo_view = qobject_cast<ZKMOChartView*>(view))
                out << kmo_view;
    return out;
}

void PCKMOCharts::slotUIPowerMinChanged(int value)
{
    if (!_ui)
        return;
    // The minimum must stay at least POWER_GAP below the maximum. For example, with a maximum of
    // -20, any minimum above -20 - POWER_GAP is set to -20 - POWER_GAP.
    const int max = _ui->sb_kmo_power_max->value();
    // A crossing value is corrected in place; the other limit stays.
    if (value > max - POWER_GAP) {
        value = max - POWER_GAP;
        // The blocker keeps the corrected setValue from re-entering this slot.
        const QSignalBlocker blocker(_ui->sb_kmo_power_min);
        _ui->sb_kmo_power_min->setValue(value);
    }
    applyPowerLimits(value, max);
}

void PCKMOCharts::slotUIPowerMaxChanged(int value)
{
    if (!_ui)
        return;
    const int min = _ui->sb_kmo_power_min->value();
    // The mirror of the minimum case. For example, with a minimum of -60, any maximum below -60 +
    // POWER_GAP is raised to -60 + POWER_GAP.
    if (value < min + POWER_GAP) {
        value = min + POWER_GAP;
        const QSignalBlocker blocker(_ui->sb_kmo_power_max);
        _ui->sb_kmo_power_max->setValue(value);
    }
    applyPowerLimits(min, value);
}

void PCKMOCharts::applyPowerLimits(int min, int max)
{
    // Writes both limits into each view's config, selected view first, then emits the config's
    // change signal with its chart type. Views without a config are skipped.
    for (ZKMOChartView* view : selectedThenGroup()) {
        ZChart::KMO::ZKMOChartConfig* config = view->getConfig();
        if (!config)
            continue;
        config->setPowerAxisMin(min);
        config->setPowerAxisMax(max);
        emit config->signalConfigChanged(ZChart::KMO::EKMOChartType(config->getChartType()));
    }
}

void PCKMOCharts::slotSelectedNewChartView()
{
    // A selected view of another class gives null here, which is stored and handed to the trace
    // rows.
    auto* view = _parent ? qobject_cast<ZKMOChartView*>(_parent->getSelectedChartView()) : nullptr;
    _selected_chartview = view;
    _trace_rows.bindView(view, this);
    _trace_rows.rebuild();
    // The group is rebuilt from scratch on each selection, so views that appear later join only at
    // the next selection.
    _group.clear();
    for (ZKMOChartView* member : views())
        _group << member;
    // The spin boxes are loaded only when there is a form and a configured KMO view; otherwise
    // they keep their values.
    if (!_ui || !view || !view->getConfig())
        return;
    // Blocked so that loading the view's limits neither runs the gap correction nor writes them
    // back to every view through applyPowerLimits.
    const QSignalBlocker min_blocker(_ui->sb_kmo_power_min);
    const QSignalBlocker max_blocker(_ui->sb_kmo_power_max);
    _ui->sb_kmo_power_min->setValue(int(view->getConfig()->getPowerAxisMin()));
    _ui->sb_kmo_power_max->setValue(int(view->getConfig()->getPowerAxisMax()));
}

void PCKMOCharts::slotScanGeneratorModeChanged()
{
    auto* generator = _kmo_ds ? _kmo_ds->getScanGenerator() : nullptr;
    // The arrangement combo is disabled while the generator is in S21 mode and enabled in any
    // other mode.
    if (_ui && generator)
        _ui->comb_kmo_plots_arrangement_->setEnabled(generator->getMode() !=
                                                     ZData::KMO::DS::KMOScanGenerator::MODE_S21);
}

} // namespace Controller::KMO
