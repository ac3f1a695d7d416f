#include "ui/controllers/HX/PCHXCharts.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXChartTracesListEntry.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/HX/pccharts/HXChartsDTFPage.h"
#include "ui/controllers/HX/pccharts/HXChartsGridPage.h"
#include "ui/controllers/HX/pccharts/HXChartsLossPage.h"
#include "ui/controllers/HX/pccharts/HXChartsPhasePage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRCircularPage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRLinePage.h"
#include "ui/forms/MainWindow.h"
#include "ui_MainWindow.h"

#include <QGridLayout>
#include <QSignalBlocker>

namespace Controller::HX {

namespace {

using Ui::Components::HX::HXChartTracesListEntry;
using namespace Ui::HX::PgCharts_Page;
using ZChart::HX::EHXChartType;
using ZChart::HX::ZHXChartView;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXDataScan;

struct OptionPageRow {
    EHXChartType chart_type;
    const char* page_name;
};

// In creation order.
const OptionPageRow OPTION_PAGES[] = {
    {EHXChartType::DTF, "DTF"},
    {EHXChartType::LOG_MAG, "LOG_MAG"},
    {EHXChartType::LIN_MAG, "LIN_MAG"},
    {EHXChartType::PHASE, "LIN_PHASE"},
    {EHXChartType::LOSS, "LOSS"},
    {EHXChartType::SWR, "SWR"},
    {EHXChartType::SMITH, "SMITH"},
    {EHXChartType::POLAR, "POLAR"},
    {EHXChartType::UNWRAP_PHASE, "UNWRAP_PHASE"},
    {EHXChartType::GROUP_DELAY, "GROUP_DELAY"},
    {EHXChartType::IMP_ABS, "IMP_ABS"},
    {EHXChartType::IMP_RE, "IMP_RE"},
    {EHXChartType::IMP_IM, "IMP_IM"},
};

template <typename Page> Page* createPage(MainWindow* main_window, const OptionPageRow& row)
{
    auto* page = new Page(main_window, QLatin1String(row.page_name));
    page->initFactoryMethods();
    return page;
}

// The option page of a chart type, built, initialised and given its type.
HXChartsBasePage* createOptionPage(MainWindow* main_window, const OptionPageRow& row)
{
    const quint16 type = quint16(row.chart_type);
    switch (row.chart_type) {
    case EHXChartType::DTF:
        return createPage<HXChartsDTFPage>(main_window, row);
    case EHXChartType::LIN_MAG:
    case EHXChartType::LOG_MAG: {
        auto* page = createPage<HXChartsGridPage>(main_window, row);
        page->setChartType(type);
        return page;
    }
    case EHXChartType::PHASE:
        return createPage<HXChartsPhasePage>(main_window, row);
    case EHXChartType::LOSS:
        return createPage<HXChartsLossPage>(main_window, row);
    case EHXChartType::SWR: {
        auto* page = createPage<HXChartsSWRLinePage>(main_window, row);
        page->setChartType(type);
        return page;
    }
    case EHXChartType::SMITH:
    case EHXChartType::POLAR: {
        auto* page = createPage<HXChartsSWRCircularPage>(main_window, row);
        page->setChartType(type);
        return page;
    }
    default:
        return createPage<HXChartsBasePage>(main_window, row);
    }
}

void setChecked(QCheckBox* box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

} // namespace

PCHXCharts::PCHXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgChartsController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXCharts");
}

PCHXCharts::~PCHXCharts()
{
    _channel_change.cancel();
    disconnectChartView();
    deleteOptionPages();
    deleteTraceEntries();
}

void PCHXCharts::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

ZHXChartView* PCHXCharts::selectedChartView() const
{
    return _selected_chartview;
}

HXChartsBasePage* PCHXCharts::optionPage(int chart_type) const
{
    return _option_pages.value(chart_type);
}

void PCHXCharts::initDependencies()
{
    logStep("Controller::HX::PCHXCharts::initDependencies");
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_ds = preset ? qobject_cast<SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_traces = preset ? qobject_cast<ZData::HX::SHXTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_hx_traces) != nullptr);
}

void PCHXCharts::initPage()
{
    logStep("Controller::HX::PCHXCharts::initPage");
    APgChartsController::initPage();
    if (!_ui)
        return;
    QComboBox* channels = _ui->comb_hx_plots_scan_channel;
    const QSignalBlocker blocker(channels);
    for (EHXScanChannels channel : {EHXScanChannels::S11, EHXScanChannels::S21})
        channels->addItem(EnumPrinter::toString(channel), int(channel));
    channels->setCurrentIndex(-1);
}

bool PCHXCharts::loadConnections()
{
    logStep("Controller::HX::PCHXCharts::loadConnections");
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCHXCharts::slotSelectedNewChartView);
    if (_hx_ds) {
        if (ZData::HX::DS::HXRangeSliced* range = _hx_ds->getRangeSliced())
            _connections << connect(range, &ZData::HX::DS::HXRangeSliced::signalUpdated, this,
                                    &PCHXCharts::slotRangeUpdated);
        _connections << connect(_hx_ds, &SHXDataScan::signalChangedUseCWMode, this,
                                &PCHXCharts::slotChangedUseCWMode);
    }
    if (_hx_traces)
        _connections << connect(_hx_traces, &ZData::HX::SHXTraces::signalSavedMemoryFile, this,
                                &PCHXCharts::slotTracesSavedMemoryFile);
    return APgChartsController::loadConnections();
}

bool PCHXCharts::unloadConnections()
{
    logStep("Controller::HX::PCHXCharts::unloadConnections");
    // A channel change still waiting for the end of a sweep belongs to this load.
    cancelScanChannelChange();
    disconnectChartView();
    return APgChartsController::unloadConnections();
}

bool PCHXCharts::loadUIConnections()
{
    logStep("Controller::HX::PCHXCharts::loadUIConnections");
    if (!_ui)
        return false;
    Ui::MainWindow* ui = _ui;
    const auto index_changed = qOverload<int>(&QComboBox::currentIndexChanged);
    _ui_connections << connect(ui->comb_hx_plots_arrangement, index_changed, this,
                               &PCHXCharts::slotUIChartArrangeChanged);
    _ui_connections << connect(ui->comb_hx_plots_scan_channel, index_changed, this,
                               &PCHXCharts::slotUIChartScanChannelChanged);
    _ui_connections << connect(ui->comb_hx_plots_type, index_changed, this,
                               &PCHXCharts::slotUIChartTypeChanged);
    _ui_connections << connect(ui->cb_hx_x_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                               &PCHXCharts::slotUIXAxisUseAltTicksChanged);
    _ui_connections << connect(ui->cb_hx_y_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                               &PCHXCharts::slotUIYAxisUseAltTicksChanged);
    _ui_connections << connect(ui->b_hx_show_traces, &QPushButton::released, this,
                               &PCHXCharts::slotUiShowTraces);
    _ui_connections << connect(ui->b_hx_hide_traces, &QPushButton::released, this,
                               &PCHXCharts::slotUiHideTraces);
    return APgChartsController::loadUIConnections();
}

bool PCHXCharts::unloadUIConnections()
{
    logStep("Controller::HX::PCHXCharts::unloadUIConnections");
    return APgChartsController::unloadUIConnections();
}

void PCHXCharts::loadResources()
{
    logStep("Controller::HX::PCHXCharts::loadResources");
    APgChartsController::loadResources();
    _traces_store = _hx_traces ? _hx_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
    // The option pages and the entries are built on the first load and kept: controls built anew on every
    // preset switch leave the style's caches for their inner parts behind, and cost the switch their
    // construction.
    if (_traces_list_pool)
        return;
    initOptionPages();
    _traces_list_pool = std::make_unique<EntriesPool>(POOL_SIZE);
    for (int number = 0; number < POOL_SIZE; ++number) {
        auto* entry = new HXChartTracesListEntry(number);
        _traces_list_entries << entry;
        _traces_list_pool->add(entry);
    }
    for (HXChartTracesListEntry* entry : _traces_list_pool->freeItems())
        entry->initFactoryMethods();
}

void PCHXCharts::unloadResources()
{
    logStep("Controller::HX::PCHXCharts::unloadResources");
    // Kept for the next load: every option page hidden, every entry unbound and back in the pool.
    for (HXChartsBasePage* page : qAsConst(_option_pages))
        if (page) {
            page->hide();
            page->unbindChartView();
        }
    clearTraceEntries();
    _traces_store = nullptr;
    APgChartsController::unloadResources();
}

void PCHXCharts::initOptionPages()
{
    for (const OptionPageRow& row : OPTION_PAGES)
        _option_pages.insert(int(row.chart_type), createOptionPage(_parent, row));
    // All pages share the one cell; only the page shown takes room.
    if (QGridLayout* options = _ui ? _ui->gl_hx_plot_options : nullptr)
        for (HXChartsBasePage* page : qAsConst(_option_pages))
            if (page)
                options->addWidget(page, 0, 0, 1, 1);
}

void PCHXCharts::deleteOptionPages()
{
    QGridLayout* options = _ui ? _ui->gl_hx_plot_options : nullptr;
    for (const QPointer<HXChartsBasePage>& page : qAsConst(_option_pages)) {
        if (options && page)
            options->removeWidget(page);
        delete page.data();
    }
    _option_pages.clear();
}

void PCHXCharts::deleteTraceEntries()
{
    if (QGridLayout* list = _ui ? _ui->gl_hx_chart_traces : nullptr)
        while (QLayoutItem* item = list->takeAt(0))
            delete item;
    _traces_list_pool.reset();
    for (const QPointer<HXChartTracesListEntry>& entry : qAsConst(_traces_list_entries))
        delete entry.data();
    _traces_list_entries.clear();
}

void PCHXCharts::slotRetranslate()
{
    APgChartsController::slotRetranslate();
    retranslateChartTypes();
}

void PCHXCharts::slotUICInitialized()
{
    if (!_ui)
        return;
    const UI::UIPreset* preset = UI::UIConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    Z_ASSERT((preset) != nullptr);
    if (!preset)
        return;
    QComboBox* arrangements = _ui->comb_hx_plots_arrangement;
    const QSignalBlocker blocker(arrangements);
    for (int i = 0; i < preset->_chart_arranges.size(); ++i)
        arrangements->addItem(QIcon(preset->_chart_arranges.at(i).icon), QString(), i);
    arrangements->setCurrentIndex(-1);
}

void PCHXCharts::slotChangedArrangementConfig(uint new_config_idx)
{
    if (!_ui)
        return;
    const QSignalBlocker blocker(_ui->comb_hx_plots_arrangement);
    _ui->comb_hx_plots_arrangement->setCurrentIndex(int(new_config_idx));
}

void PCHXCharts::slotUIChartScanChannelChanged(int target_idx)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview || !_hx_ds || !_ui || target_idx < 0)
        return;
    _ui->comb_hx_plots_scan_channel->setEnabled(false);
    _ui->comb_hx_plots_type->setEnabled(false);
    _channel_change_view = _selected_chartview;
    // At once when the scan is paused, else when the sweep in progress ends.
    _channel_change.start(_hx_ds, this, [this, target_idx] { applyScanChannel(target_idx); });
}

void PCHXCharts::applyScanChannel(int target_idx)
{
    _ui->comb_hx_plots_scan_channel->setEnabled(true);
    _ui->comb_hx_plots_type->setEnabled(true);
    ZHXChartView* view = _channel_change_view;
    _channel_change_view = nullptr;
    if (view)
        view->setScanChannel(quint16(target_idx + 1));
    if (view && view == _selected_chartview) {
        updateChartTypesList();
        retranslateChartTypes();
        // With its signals live: the view takes the channel's first chart type.
        _ui->comb_hx_plots_type->setCurrentIndex(0);
        rebuildTraceEntries();
        updateAltTicksVisibility();
    } else {
        // The selection moved while the sweep ended: the view still gets a type of its new channel, and
        // the page shows the view selected now.
        if (view) {
            const std::vector<EHXChartType> types =
                ZChart::HX::ZHXChartConfig::getChartTypes(view->getScanChannel());
            if (!types.empty())
                view->setChartType(quint16(types.front()));
        }
        refreshForSelectedView();
    }
    _hx_ds->setScanPause(false, true);
}

void PCHXCharts::cancelScanChannelChange()
{
    _channel_change_view = nullptr;
    if (!_channel_change.isPending())
        return;
    _channel_change.cancel();
    if (_ui) {
        _ui->comb_hx_plots_scan_channel->setEnabled(true);
        _ui->comb_hx_plots_type->setEnabled(true);
    }
}

void PCHXCharts::slotUIChartTypeChanged(int)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview || !_ui)
        return;
    const QVariant type = _ui->comb_hx_plots_type->currentData(Qt::UserRole);
    if (type.isValid())
        _selected_chartview->setChartType(quint16(type.toUInt()));
}

void PCHXCharts::slotChangedChartType()
{
    if (!_selected_chartview)
        return;
    selectChartTypeItem();
    showOptionPage(_selected_chartview->getChartType());
    updateAltTicksVisibility();
}

void PCHXCharts::slotUIXAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setXUseAltTicks(new_state == Qt::Checked);
}

void PCHXCharts::slotUIYAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setYUseAltTicks(new_state == Qt::Checked);
}

void PCHXCharts::slotSelectedNewChartView()
{
    disconnectChartView();
    auto* chart_view = _parent ? qobject_cast<ZHXChartView*>(_parent->getSelectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (!chart_view)
        return;
    connectChartView();
    refreshForSelectedView();
}

void PCHXCharts::refreshForSelectedView()
{
    if (!_selected_chartview || !_ui)
        return;
    {
        const QSignalBlocker blocker(_ui->comb_hx_plots_scan_channel);
        _ui->comb_hx_plots_scan_channel->setCurrentText(
            EnumPrinter::toString(EHXScanChannels(_selected_chartview->getScanChannel())));
    }
    updateChartTypesList();
    retranslateChartTypes();
    selectChartTypeItem();
    showOptionPage(_selected_chartview->getChartType());
    rebuildTraceEntries();
    setChecked(_ui->cb_hx_x_axis_use_alt_ticks, _selected_chartview->isXUseAltTicks());
    setChecked(_ui->cb_hx_y_axis_use_alt_ticks, _selected_chartview->isYUseAltTicks());
    updateAltTicksVisibility();
}

void PCHXCharts::connectChartView()
{
    ZHXChartView* view = _selected_chartview;
    if (!view)
        return;
    _view_connections << connect(view, &ZHXChartView::signalChangedChartType, this,
                                 &PCHXCharts::slotChangedChartType);
    _view_connections << connect(view, &ZHXChartView::signalLoadedTrace, this, &PCHXCharts::slotLoadedTrace);
    _view_connections << connect(view, &ZHXChartView::signalRemovingTrace, this,
                                 &PCHXCharts::slotRemovingTrace);
    _view_connections << connect(view, &ZHXChartView::signalClearingTraces, this,
                                 &PCHXCharts::slotClearingTraces);
}

void PCHXCharts::disconnectChartView()
{
    _view_connections.disconnectAll();
}

void PCHXCharts::showOptionPage(quint16 chart_type)
{
    for (HXChartsBasePage* page : qAsConst(_option_pages))
        if (page)
            page->hide();
    HXChartsBasePage* target_page = _option_pages.value(int(chart_type));
    Z_ASSERT((target_page) != nullptr);
    if (target_page)
        target_page->show();
}

void PCHXCharts::updateChartTypesList()
{
    if (!_selected_chartview || !_ui)
        return;
    QComboBox* types = _ui->comb_hx_plots_type;
    {
        const QSignalBlocker blocker(types);
        types->clear();
        for (EHXChartType type :
             ZChart::HX::ZHXChartConfig::getChartTypes(_selected_chartview->getScanChannel()))
            types->addItem(QString(), int(type));
        types->setCurrentIndex(-1);
    }
    updateDtfAvailability();
}

void PCHXCharts::retranslateChartTypes()
{
    if (!_ui)
        return;
    QComboBox* types = _ui->comb_hx_plots_type;
    for (int i = 0; i < types->count(); ++i)
        types->setItemText(i, EnumPrinter::toString(EHXChartType(types->itemData(i, Qt::UserRole).toUInt())));
    types->adjustSize();
}

void PCHXCharts::selectChartTypeItem()
{
    if (!_selected_chartview || !_ui)
        return;
    QComboBox* types = _ui->comb_hx_plots_type;
    const int row = types->findData(int(_selected_chartview->getChartType()), Qt::UserRole, Qt::MatchExactly);
    if (row < 0)
        return;
    const QSignalBlocker blocker(types);
    types->setCurrentIndex(row);
}

void PCHXCharts::updateDtfAvailability()
{
    if (!_ui || !_hx_ds)
        return;
    const ZData::HX::DS::HXRangeSliced* range = _hx_ds->getRangeSliced();
    QComboBox* types = _ui->comb_hx_plots_type;
    const int row = types->findData(int(EHXChartType::DTF), Qt::UserRole, Qt::MatchExactly);
    if (row >= 0 && range)
        ZCore::UtilityModules::UI::setComboItemEnabled(types, row, !range->isZeroSpan());
}

void PCHXCharts::updateAltTicksVisibility()
{
    if (!_selected_chartview || !_ui)
        return;
    const bool visible = !_selected_chartview->isSmithOrPolar();
    _ui->cb_hx_x_axis_use_alt_ticks->setVisible(visible);
    _ui->cb_hx_y_axis_use_alt_ticks->setVisible(visible);
}

void PCHXCharts::addTraceEntry(int trace_index)
{
    ZHXChartView* view = _selected_chartview;
    if (!view || !_traces_store || !_traces_list_pool || !_ui)
        return;
    ZData::HX::TrM::HXTraceData* trace = _traces_store->getTrace(trace_index);
    // A trace without points on the view's channel has nothing to show there.
    if (!trace || trace->isChannelEmpty(view->getScanChannel()))
        return;
    HXChartTracesListEntry* entry = _traces_list_pool->acquire();
    if (!entry)
        return;
    _ui->gl_hx_chart_traces->addWidget(entry);
    entry->setIndex(trace_index);
    entry->setChartView(view);
    entry->setTraceData(trace);
    entry->setTraceSeriesStore(view->getTraceSeries(trace_index));
    entry->show();
}

void PCHXCharts::clearTraceEntries()
{
    if (QGridLayout* list = _ui ? _ui->gl_hx_chart_traces : nullptr)
        while (QLayoutItem* item = list->takeAt(0))
            delete item;
    if (_traces_list_pool)
        _traces_list_pool->releaseAll();
}

void PCHXCharts::rebuildTraceEntries()
{
    clearTraceEntries();
    const int count = _traces_store ? _traces_store->getTracesCount() : 0;
    for (int i = 0; i < count; ++i)
        addTraceEntry(i);
}

void PCHXCharts::slotLoadedTrace(int new_trace_data_index)
{
    addTraceEntry(new_trace_data_index);
}

void PCHXCharts::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_traces_list_pool || removing_trace_data_index < 0)
        return;
    HXChartTracesListEntry* removed = nullptr;
    for (HXChartTracesListEntry* entry : _traces_list_pool->usedItems())
        if (entry->index() == removing_trace_data_index) {
            removed = entry;
            break;
        }
    if (removed) {
        if (_ui)
            _ui->gl_hx_chart_traces->removeWidget(removed);
        _traces_list_pool->release(removed);
    }
    // The store closes the gap behind the removed trace; traces without an entry keep theirs aligned.
    for (HXChartTracesListEntry* entry : _traces_list_pool->usedItems())
        if (entry->index() > removing_trace_data_index)
            entry->setIndex(entry->index() - 1);
}

void PCHXCharts::slotClearingTraces()
{
    clearTraceEntries();
}

void PCHXCharts::slotUiShowTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setTraceSeriesVisible(true);
}

void PCHXCharts::slotUiHideTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setTraceSeriesVisible(false);
}

void PCHXCharts::slotRangeUpdated()
{
    updateDtfAvailability();
}

void PCHXCharts::slotChangedUseCWMode(bool cw_mode_enabled)
{
    enableMenuOutsideCWMode(cw_mode_enabled);
}

void PCHXCharts::slotTracesSavedMemoryFile()
{
    rebuildTraceEntries();
}

} // namespace Controller::HX
