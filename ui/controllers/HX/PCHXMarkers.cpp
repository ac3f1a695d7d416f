#include "ui/controllers/HX/PCHXMarkers.h"

#include "charts/HX/EHXChartTargetLabels.h"
#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/HX/HXMarkToolbox.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include <QGridLayout>
#include <QSignalBlocker>

namespace Controller::HX {

namespace {

using Ui::Components::HX::HXMarkToolbox;
using ZChart::HX::EHXChartTargetLabels;
using ZChart::HX::EHXChartTargetUnits;
using ZChart::HX::ZHXChartView;
using ZChart::HX::ZHXMarksStore;
using ZData::HX::SHXDataScan;

// Takes every item out of the layout; the widgets stay.
void emptyLayout(QLayout* layout)
{
    if (layout)
        while (QLayoutItem* item = layout->takeAt(0))
            delete item;
}

} // namespace

PCHXMarkers::PCHXMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXMarkers");
}

PCHXMarkers::~PCHXMarkers()
{
    _view_connections.disconnectAll();
    // The window may have gone first: a deleted row leaves its layout by itself.
    _toolboxes_pool.reset();
    for (const QPointer<HXMarkToolbox>& toolbox : qAsConst(_toolboxes))
        delete toolbox.data();
}

void PCHXMarkers::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

ZHXChartView* PCHXMarkers::chartView() const
{
    return _chart_view;
}

void PCHXMarkers::initDependencies()
{
    logStep("Controller::HX::PCHXMarkers::initDependencies");
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_ds = preset ? qobject_cast<SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_tr = preset ? qobject_cast<ZData::HX::SHXTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_hx_tr) != nullptr);
}

void PCHXMarkers::initPage()
{
    logStep("Controller::HX::PCHXMarkers::initPage");
    APgController::initPage();
    if (!_ui)
        return;
    _ui->le_hx_add_mark_freq->initConnections();
    // Leaving the field adds no mark: only Return and the add button do.
    _ui->le_hx_add_mark_freq->setCommitOnFocusOut(false);
}

bool PCHXMarkers::loadConnections()
{
    logStep("Controller::HX::PCHXMarkers::loadConnections");
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCHXMarkers::slotSelectedNewChartView);
    // The range slicer and the traces store end with their service's load; dropping them at unload too
    // is harmless.
    if (_hx_ds) {
        if (ZData::HX::DS::HXRangeSliced* range = _hx_ds->getRangeSliced())
            _connections << connect(range, &ZData::HX::DS::HXRangeSliced::signalUpdated, this,
                                    &PCHXMarkers::slotRangeUpdated);
        _connections << connect(_hx_ds, &SHXDataScan::signalChangedUseCWMode, this,
                                &PCHXMarkers::slotChangedUseCWMode);
    }
    if (ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr) {
        _connections << connect(traces_store, &ZData::Abstract::ATracesStore::signalLoadedTrace, this,
                                &PCHXMarkers::slotLoadedTrace);
        _connections << connect(traces_store, &ZData::Abstract::ATracesStore::signalClearedTraces, this,
                                &PCHXMarkers::slotClearedTraces);
        // From the store, not from the bound view: the list keeps one entry per trace while no view is
        // bound.
        _connections << connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovingTrace, this,
                                &PCHXMarkers::slotRemovingChartTrace);
    }
    rebuildSeriesList();
    return APgController::loadConnections();
}

bool PCHXMarkers::unloadConnections()
{
    logStep("Controller::HX::PCHXMarkers::unloadConnections");
    disconnectChartView();
    return APgController::unloadConnections();
}

bool PCHXMarkers::loadUIConnections()
{
    logStep("Controller::HX::PCHXMarkers::loadUIConnections");
    if (!_ui)
        return false;
    Ui::MainWindow* ui = _ui;
    _ui_connections << connect(ui->b_hx_add_mark_freq, &QPushButton::released, this,
                               &PCHXMarkers::slotUICreateMark);
    _ui_connections << connect(ui->le_hx_add_mark_freq, &QLineEdit::returnPressed, this,
                               &PCHXMarkers::slotUICreateMark);
    _ui_connections << connect(ui->comb_hx_add_mark_series, qOverload<int>(&QComboBox::currentIndexChanged),
                               this, &PCHXMarkers::slotUiChangedAddMarkSeries);
    _ui_connections << connect(ui->cb_hx_show_marks, &QCheckBox::stateChanged, this,
                               &PCHXMarkers::slotChangedShowMarks);
    _ui_connections << connect(ui->b_hx_remove_marks, &QPushButton::released, this,
                               &PCHXMarkers::slotClearMarks);
    return APgController::loadUIConnections();
}

bool PCHXMarkers::unloadUIConnections()
{
    logStep("Controller::HX::PCHXMarkers::unloadUIConnections");
    return APgController::unloadUIConnections();
}

void PCHXMarkers::loadResources()
{
    logStep("Controller::HX::PCHXMarkers::loadResources");
    APgController::loadResources();
    if (_ui) {
        _add_mark_validator = new Ui::Components::ZDoubleValidator(0.0, 0.0, 2, _ui->le_hx_add_mark_freq);
        _ui->le_hx_add_mark_freq->setValidator(_add_mark_validator);
    }
    // Built on the first load and kept: toolboxes built anew on every preset switch leave the style's
    // caches for their inner parts behind, and cost the switch their construction.
    if (_toolboxes_pool)
        return;
    _toolboxes_pool = std::make_unique<ToolboxesPool>(POOL_SIZE);
    for (int number = 0; number < POOL_SIZE; ++number) {
        auto* toolbox = new HXMarkToolbox(number);
        _toolboxes << toolbox;
        _toolboxes_pool->add(toolbox);
    }
}

void PCHXMarkers::unloadResources()
{
    logStep("Controller::HX::PCHXMarkers::unloadResources");
    _chart_view = nullptr;
    _marks_store = nullptr;
    if (_ui)
        _ui->le_hx_add_mark_freq->setValidator(nullptr);
    delete _add_mark_validator;
    _add_mark_validator = nullptr;
    // Every toolbox back in the pool, unbound and hidden, for the next load.
    releaseAllToolboxes();
    resetSeriesList();
    APgController::unloadResources();
}

void PCHXMarkers::refreshControls()
{
    updateAddMarkLabels();
    updateMarkControls();
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view || !_ui)
        return;
    const QSignalBlocker blocker(_ui->comb_hx_add_mark_series);
    _ui->comb_hx_add_mark_series->setCurrentIndex(_chart_view->getMarksSeriesIndex());
}

void PCHXMarkers::slotRetranslate()
{
    APgController::slotRetranslate();
    updateAddMarkLabels();
}

void PCHXMarkers::connectChartView()
{
    ZHXChartView* view = _chart_view;
    if (!view) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to connect slots to empty chartview"));
        return;
    }
    _view_connections << connect(view, &ZHXChartView::signalChangedChartType, this,
                                 &PCHXMarkers::slotChangedChartType);
    _view_connections << connect(view, &ZHXChartView::signalAxesRangeChanged, this,
                                 &PCHXMarkers::slotRangeUpdated);
    _view_connections << connect(view, &ZHXChartView::signalConfigChangesApplied, this,
                                 &PCHXMarkers::slotChartConfigChangesApplied);
    ZHXMarksStore* store = _marks_store;
    if (!store) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to connect slots from empty marks store"));
        return;
    }
    _view_connections << connect(store, &ZHXMarksStore::signalCleared, this, &PCHXMarkers::slotClearedMarks);
    _view_connections << connect(store, &ZHXMarksStore::signalCreated, this, &PCHXMarkers::slotCreatedMark);
    _view_connections << connect(store, &ZHXMarksStore::signalRemoving, this, &PCHXMarkers::slotRemovingMark);
}

void PCHXMarkers::disconnectChartView()
{
    // Through the remembered handles: the view bound so far may have gone.
    if (!_chart_view)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to disconnect slots from empty chartview"));
    else if (!_marks_store)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to disconnect slots from empty marks store"));
    _view_connections.disconnectAll();
}

void PCHXMarkers::releaseAllToolboxes()
{
    emptyLayout(_ui ? _ui->gl_hx_marks_list : nullptr);
    if (_toolboxes_pool)
        _toolboxes_pool->releaseAll();
}

void PCHXMarkers::addToolbox(int mark_index)
{
    if (!_chart_view || !_marks_store || !_toolboxes_pool || !_ui || mark_index < 0 ||
        mark_index >= _marks_store->count())
        return;
    HXMarkToolbox* toolbox = _toolboxes_pool->acquire();
    if (!toolbox)
        return;
    // One row per mark below the rows there are, so the rows keep the store's order.
    QGridLayout* list = _ui->gl_hx_marks_list;
    list->addWidget(toolbox, list->count(), 0);
    toolbox->setChartView(_chart_view);
    toolbox->setMark(_marks_store->getMark(mark_index));
    toolbox->show();
}

void PCHXMarkers::updateMarkControls()
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
    if (!_chart_view || !_marks_store || !_ui)
        return;
    {
        const QSignalBlocker blocker(_ui->cb_hx_show_marks);
        _ui->cb_hx_show_marks->setChecked(_marks_store->isVisible());
    }
    _ui->b_hx_remove_marks->setEnabled(!_marks_store->isEmpty());
    _ui->le_hx_add_mark_freq->setEnabled(!_marks_store->isFull());
    _ui->b_hx_add_mark_freq->setEnabled(!_marks_store->isFull());
}

void PCHXMarkers::updateAddMarkRange()
{
    if (!_chart_view || !_ui || !_add_mark_validator)
        return;
    double start = 0.0;
    double stop = 0.0;
    _chart_view->getXRange(start, stop);
    _add_mark_validator->setLimits(start, stop);
    _ui->le_hx_add_mark_freq->setText(QString::number(start, 'f', 2));
}

void PCHXMarkers::updateAddMarkLabels()
{
    if (!_chart_view || !_ui)
        return;
    const quint16 target = _chart_view->getTargetUnits();
    _ui->l_hx_add_mark_title->setText(EnumPrinter::toString(EHXChartTargetLabels(target)) +
                                      QStringLiteral(":"));
    _ui->l_hx_add_mark_units->setText(EnumPrinter::toString(EHXChartTargetUnits(target)));
}

void PCHXMarkers::resetSeriesList()
{
    if (_ui)
        Ui::Components::AMarkToolbox::resetSeriesList(_ui->comb_hx_add_mark_series);
}

void PCHXMarkers::rebuildSeriesList()
{
    resetSeriesList();
    const ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr;
    if (!traces_store || !_ui)
        return;
    QComboBox* series = _ui->comb_hx_add_mark_series;
    const QSignalBlocker blocker(series);
    for (int i = 0; i < traces_store->getTracesCount(); ++i)
        if (const ZData::HX::TrM::HXTraceData* trace = traces_store->getTrace(i))
            series->addItem(trace->getName());
    if (_chart_view)
        series->setCurrentIndex(_chart_view->getMarksSeriesIndex());
}

void PCHXMarkers::slotLoadedTrace(int new_trace_data_index)
{
    const ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    const ZData::HX::TrM::HXTraceData* trace =
        traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr;
    if (trace && _ui)
        _ui->comb_hx_add_mark_series->addItem(trace->getName());
}

void PCHXMarkers::slotClearedTraces()
{
    resetSeriesList();
}

void PCHXMarkers::slotRemovingChartTrace(int removing_trace_data_index)
{
    if (!_ui || removing_trace_data_index < 0)
        return;
    QComboBox* series = _ui->comb_hx_add_mark_series;
    const QSignalBlocker blocker(series);
    series->removeItem(removing_trace_data_index + 1);
    // The bound view has moved its series index already: it follows the store before the pages do.
    if (_chart_view)
        series->setCurrentIndex(_chart_view->getMarksSeriesIndex());
}

void PCHXMarkers::slotSelectedNewChartView()
{
    disconnectChartView();
    _chart_view = _parent ? qobject_cast<ZHXChartView*>(_parent->getSelectedChartView()) : nullptr;
    _marks_store = nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view)
        return;
    _marks_store = _chart_view->getMarksStore();
    Z_ASSERT((_marks_store) != nullptr);
    if (!_marks_store)
        return;
    connectChartView();
    releaseAllToolboxes();
    for (int i = 0; i < _marks_store->count(); ++i)
        addToolbox(i);
    updateAddMarkRange();
    refreshControls();
}

void PCHXMarkers::slotChangedChartType()
{
    updateAddMarkRange();
    updateAddMarkLabels();
}

void PCHXMarkers::slotChartConfigChangesApplied()
{
    slotChangedChartType();
}

void PCHXMarkers::slotRangeUpdated()
{
    updateAddMarkRange();
}

void PCHXMarkers::slotUICreateMark()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!_marks_store || !_ui)
        return;
    // Read as the field reads it: the button passes the text as typed, with any accepted separator.
    const std::optional<double> value =
        _add_mark_validator ? _add_mark_validator->parse(_ui->le_hx_add_mark_freq->text()) : std::nullopt;
    if (!value) {
        ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + qtTrId("wb_err_enter_bad_freq"), _parent);
        return;
    }
    _marks_store->createMark(*value, true);
}

void PCHXMarkers::slotUiChangedAddMarkSeries(int new_index)
{
    Z_ASSERT((_chart_view) != nullptr);
    if (_chart_view && new_index >= 0)
        _chart_view->setMarksSeriesIndex(quint16(new_index));
}

void PCHXMarkers::slotClearedMarks()
{
    releaseAllToolboxes();
    refreshControls();
}

void PCHXMarkers::slotCreatedMark(int new_mark_index)
{
    updateMarkControls();
    addToolbox(new_mark_index);
}

void PCHXMarkers::slotRemovingMark(int removing_mark_index)
{
    if (_marks_store && _ui) {
        // As for the store without the mark on its way out.
        const QSignalBlocker blocker(_ui->cb_hx_show_marks);
        _ui->cb_hx_show_marks->setChecked(_marks_store->isVisible());
        _ui->b_hx_remove_marks->setEnabled(_marks_store->count() > 1);
        _ui->le_hx_add_mark_freq->setEnabled(true);
        _ui->b_hx_add_mark_freq->setEnabled(true);
    }
    if (!_toolboxes_pool || !_ui)
        return;
    HXMarkToolbox* removed = nullptr;
    for (HXMarkToolbox* toolbox : _toolboxes_pool->usedItems())
        if (toolbox->getMark() && int(toolbox->getMark()->getIndex()) == removing_mark_index) {
            removed = toolbox;
            break;
        }
    if (!removed)
        return;
    _toolboxes_pool->release(removed);
    // The rows after it move up one place.
    QGridLayout* list = _ui->gl_hx_marks_list;
    emptyLayout(list);
    for (HXMarkToolbox* toolbox : _toolboxes_pool->usedItems())
        list->addWidget(toolbox, list->count(), 0);
}

void PCHXMarkers::slotChangedShowMarks(int new_state)
{
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->setVisible(new_state == Qt::Checked);
}

void PCHXMarkers::slotClearMarks()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!_marks_store)
        return;
    _marks_store->clear();
    releaseAllToolboxes();
    refreshControls();
}

void PCHXMarkers::slotChangedUseCWMode(bool cw_mode_enabled)
{
    enableMenuOutsideCWMode(cw_mode_enabled);
}

} // namespace Controller::HX
