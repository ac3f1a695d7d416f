#pragma once

#include "core/common/EnumPrinter.h"
#include "core/common/ObjectPool.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/controllers/abstract/APgChartsController.h"
#include "ui/controllers/abstract/TChartTraceRows.h"
#include "ui/controllers/abstract/ZConnectionList.h"
#include "ui/forms/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>
#include <type_traits>
#include <vector>

namespace Controller::Abstract {

// Builds the option page of a chart type from a mode's page classes (Pages: Base, DTF, Grid, Phase, Loss,
// SWRLine, SWRCircular), initialised and given its type where the page serves several.
template <typename Pages, typename ChartType>
typename Pages::Base* createChartOptionPage(::MainWindow* main_window, ChartType chart_type, const char* name)
{
    const auto make = [main_window, name](auto* page) {
        page->initFactoryMethods();
        return page;
    };
    const QString page_name = QLatin1String(name);
    const quint16 type = quint16(chart_type);
    switch (chart_type) {
    case ChartType::DTF:
        return make(new typename Pages::DTF(main_window, page_name));
    case ChartType::LIN_MAG:
    case ChartType::LOG_MAG: {
        auto* page = make(new typename Pages::Grid(main_window, page_name));
        page->setChartType(type);
        return page;
    }
    case ChartType::PHASE:
        return make(new typename Pages::Phase(main_window, page_name));
    case ChartType::LOSS:
        return make(new typename Pages::Loss(main_window, page_name));
    case ChartType::SWR: {
        auto* page = make(new typename Pages::SWRLine(main_window, page_name));
        page->setChartType(type);
        return page;
    }
    case ChartType::SMITH:
    case ChartType::POLAR: {
        auto* page = make(new typename Pages::SWRCircular(main_window, page_name));
        page->setChartType(type);
        return page;
    }
    default:
        return make(new typename Pages::Base(main_window, page_name));
    }
}

// A charts page bound to one mode. It works on the view the main window has selected: the arrangement of
// the views, the view's chart type, the alternative ticks, the option page of the chart type and the
// stored traces shown on the view. The view and its configuration hold every value; the page mirrors
// them. Mode names View, Entry (the chart traces row), OptionPage (the mode's base option page),
// DataScan, Traces, TracesStore, ChartType and DEVICE_CLASS; the mode's page gives its widgets, the
// option pages and the chart types a view offers.
template <typename Mode> class TChartsPgController : public APgChartsController {
public:
    using View = typename Mode::View;
    using Entry = typename Mode::Entry;
    using OptionPage = typename Mode::OptionPage;
    using DataScan = typename Mode::DataScan;
    using Traces = typename Mode::Traces;
    using TracesStore = typename Mode::TracesStore;
    using ChartType = typename Mode::ChartType;
    using TraceRows = TChartTraceRows<Entry, View, TracesStore>;
    using EntriesPool = typename TraceRows::EntriesPool;

    static constexpr int POOL_SIZE = TraceRows::POOL_SIZE;

    // The page's controls in the window's form.
    struct TWidgets {
        QComboBox* arrangement = nullptr;
        QComboBox* chart_type = nullptr;
        QCheckBox* x_alt_ticks = nullptr;
        QCheckBox* y_alt_ticks = nullptr;
        QGridLayout* options = nullptr;
        QPushButton* show_traces = nullptr;
        QPushButton* hide_traces = nullptr;
        QGridLayout* traces = nullptr;
    };

    TChartsPgController(::MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
        : APgChartsController(parent, target_page, page_header_tr_id),
          _trace_rows([this](const View& view,
                             const typename TraceRows::TraceData& trace) { return showsTrace(view, trace); },
                      [](View& view, int index) { return view.getTraceSeries(index); })
    {
    }

    ~TChartsPgController() override
    {
        disconnectChartView();
        deleteOptionPages();
    }

    void initDependencies() override
    {
        logStep("initDependencies");
        const ZCore::AppConfigPreset* preset =
            ZCore::AppConfigurator::instance().presetFor(Mode::DEVICE_CLASS);
        _mode_ds = preset ? qobject_cast<DataScan*>(preset->ds()) : nullptr;
        Z_ASSERT((_mode_ds) != nullptr);
        _mode_traces = preset ? qobject_cast<Traces*>(preset->tr()) : nullptr;
        Z_ASSERT((_mode_traces) != nullptr);
    }

    void initPage() override
    {
        logStep("initPage");
        APgChartsController::initPage();
    }

    // The view the page works on; null until a view of the mode is selected.
    View* selectedChartView() const { return _selected_chartview; }
    // The option page of the chart type; null until the first load, which builds the pages for good.
    OptionPage* optionPage(int chart_type) const { return _option_pages.value(chart_type); }
    // Null until the first load; the entries are kept from then on.
    const EntriesPool* tracesListPool() const { return _trace_rows.pool(); }

    void slotRetranslate() override
    {
        APgChartsController::slotRetranslate();
        retranslateChartTypes();
    }

    void slotUICInitialized() override { fillArrangements(pageWidgets().arrangement, Mode::DEVICE_CLASS); }

    void slotChangedArrangementConfig(uint new_config_idx) override
    {
        showArrangement(pageWidgets().arrangement, new_config_idx);
    }

    void slotUIChartTypeChanged(int)
    {
        Z_ASSERT((_selected_chartview) != nullptr);
        QComboBox* types = pageWidgets().chart_type;
        if (!_selected_chartview || !types)
            return;
        const QVariant type = types->currentData(Qt::UserRole);
        if (type.isValid())
            _selected_chartview->setChartType(quint16(type.toUInt()));
    }

    void slotChangedChartType()
    {
        if (!_selected_chartview)
            return;
        selectChartTypeItem();
        showOptionPage(_selected_chartview->getChartType());
        updateAltTicksVisibility();
    }

    void slotUIXAxisUseAltTicksChanged(int new_state)
    {
        Z_ASSERT((_selected_chartview) != nullptr);
        if (_selected_chartview)
            _selected_chartview->setXUseAltTicks(new_state == Qt::Checked);
    }

    void slotUIYAxisUseAltTicksChanged(int new_state)
    {
        Z_ASSERT((_selected_chartview) != nullptr);
        if (_selected_chartview)
            _selected_chartview->setYUseAltTicks(new_state == Qt::Checked);
    }

    void slotSelectedNewChartView()
    {
        disconnectChartView();
        auto* chart_view = _parent ? qobject_cast<View*>(_parent->getSelectedChartView()) : nullptr;
        Z_ASSERT((chart_view) != nullptr);
        _selected_chartview = chart_view;
        if (!chart_view)
            return;
        connectChartView();
        refreshForSelectedView();
    }

    void slotLoadedTrace(int new_trace_data_index) { _trace_rows.add(new_trace_data_index); }
    void slotRemovingTrace(int removing_trace_data_index) { _trace_rows.remove(removing_trace_data_index); }
    void slotClearingTraces() { _trace_rows.clear(); }

    void slotUiShowTraces()
    {
        Z_ASSERT((_selected_chartview) != nullptr);
        if (_selected_chartview)
            _selected_chartview->setTraceSeriesVisible(true);
    }

    void slotUiHideTraces()
    {
        Z_ASSERT((_selected_chartview) != nullptr);
        if (_selected_chartview)
            _selected_chartview->setTraceSeriesVisible(false);
    }

    void slotRangeUpdated() { updateDtfAvailability(); }

    void slotChangedUseCWMode(bool cw_mode_enabled) { enableMenuOutsideCWMode(cw_mode_enabled); }

protected:
    // The mode's controls in the window's form; empty without a form.
    virtual TWidgets pageWidgets() const = 0;
    // Builds every option page, keyed by chart type.
    virtual QHash<int, OptionPage*> createOptionPages() = 0;
    // The chart types the selected view offers, in the combo's order.
    virtual std::vector<int> offeredChartTypes() const = 0;
    // Whether the trace has points the view shows.
    virtual bool showsTrace(const View& view, const typename Mode::TraceData& trace) const = 0;
    // The mode's controls of the selected view, before the shared ones are refreshed.
    virtual void refreshModeControls() {}

    void logStep(const char* step) const
    {
        ZCore::Utility::logStep(tag(), (QByteArray(Mode::QUALIFIED_NAME) + "::" + step).constData());
    }

    bool loadConnections() override
    {
        logStep("loadConnections");
        if (_parent)
            _connections << QObject::connect(_parent, &::MainWindow::signalSelectedNewChartView, this,
                                             [this] { slotSelectedNewChartView(); });
        if (_mode_ds) {
            if (auto* range = _mode_ds->getRangeSliced())
                _connections << QObject::connect(range,
                                                 &std::remove_pointer_t<decltype(range)>::signalUpdated, this,
                                                 [this] { slotRangeUpdated(); });
            _connections << QObject::connect(_mode_ds, &DataScan::signalChangedUseCWMode, this,
                                             [this](bool enabled) { slotChangedUseCWMode(enabled); });
        }
        return APgChartsController::loadConnections();
    }

    bool unloadConnections() override
    {
        logStep("unloadConnections");
        disconnectChartView();
        return APgChartsController::unloadConnections();
    }

    bool loadUIConnections() override
    {
        logStep("loadUIConnections");
        const TWidgets ui = pageWidgets();
        if (!ui.arrangement || !ui.chart_type || !ui.x_alt_ticks || !ui.y_alt_ticks || !ui.show_traces ||
            !ui.hide_traces)
            return false;
        const auto index_changed = qOverload<int>(&QComboBox::currentIndexChanged);
        _ui_connections << QObject::connect(ui.arrangement, index_changed, this,
                                            [this](int index) { slotUIChartArrangeChanged(index); });
        _ui_connections << QObject::connect(ui.chart_type, index_changed, this,
                                            [this](int index) { slotUIChartTypeChanged(index); });
        _ui_connections << QObject::connect(ui.x_alt_ticks, &QCheckBox::stateChanged, this,
                                            [this](int state) { slotUIXAxisUseAltTicksChanged(state); });
        _ui_connections << QObject::connect(ui.y_alt_ticks, &QCheckBox::stateChanged, this,
                                            [this](int state) { slotUIYAxisUseAltTicksChanged(state); });
        _ui_connections << QObject::connect(ui.show_traces, &QPushButton::released, this,
                                            [this] { slotUiShowTraces(); });
        _ui_connections << QObject::connect(ui.hide_traces, &QPushButton::released, this,
                                            [this] { slotUiHideTraces(); });
        return APgChartsController::loadUIConnections();
    }

    bool unloadUIConnections() override
    {
        logStep("unloadUIConnections");
        return APgChartsController::unloadUIConnections();
    }

    void loadResources() override
    {
        logStep("loadResources");
        APgChartsController::loadResources();
        _traces_store = _mode_traces ? _mode_traces->getTracesStore() : nullptr;
        Z_ASSERT((_traces_store) != nullptr);
        // The option pages and the entries are built on the first load and kept: controls built anew on
        // every preset switch leave the style's caches for their inner parts behind, and cost the switch
        // their construction.
        _trace_rows.setStore(_traces_store);
        if (_trace_rows.pool())
            return;
        // Kept for the destructor, which cannot ask the mode's page any more.
        _options_layout = pageWidgets().options;
        initOptionPages();
        _trace_rows.build(pageWidgets().traces);
    }

    void unloadResources() override
    {
        logStep("unloadResources");
        // Kept for the next load: every option page hidden, every entry unbound and back in the pool.
        for (OptionPage* page : qAsConst(_option_pages))
            if (page) {
                page->hide();
                page->unbindChartView();
            }
        _trace_rows.clear();
        _trace_rows.setStore(nullptr);
        _traces_store = nullptr;
        APgChartsController::unloadResources();
    }

    // Shows the selected view's chart types, option page, traces and ticks.
    void refreshForSelectedView()
    {
        const TWidgets ui = pageWidgets();
        if (!_selected_chartview || !ui.x_alt_ticks)
            return;
        refreshModeControls();
        updateChartTypesList();
        retranslateChartTypes();
        selectChartTypeItem();
        showOptionPage(_selected_chartview->getChartType());
        rebuildTraceEntries();
        setChecked(ui.x_alt_ticks, _selected_chartview->isXUseAltTicks());
        setChecked(ui.y_alt_ticks, _selected_chartview->isYUseAltTicks());
        updateAltTicksVisibility();
    }

    void updateChartTypesList()
    {
        QComboBox* types = pageWidgets().chart_type;
        if (!_selected_chartview || !types)
            return;
        {
            const QSignalBlocker blocker(types);
            types->clear();
            for (int type : offeredChartTypes())
                types->addItem(QString(), type);
            types->setCurrentIndex(-1);
        }
        updateDtfAvailability();
    }

    void retranslateChartTypes()
    {
        QComboBox* types = pageWidgets().chart_type;
        if (!types)
            return;
        for (int i = 0; i < types->count(); ++i)
            types->setItemText(i,
                               EnumPrinter::toString(ChartType(types->itemData(i, Qt::UserRole).toUInt())));
        types->adjustSize();
    }

    void updateAltTicksVisibility()
    {
        const TWidgets ui = pageWidgets();
        if (!_selected_chartview || !ui.x_alt_ticks)
            return;
        const bool visible = !_selected_chartview->isSmithOrPolar();
        ui.x_alt_ticks->setVisible(visible);
        ui.y_alt_ticks->setVisible(visible);
    }

    // The rows of the selected view's traces, in the store's order.
    void rebuildTraceEntries() { _trace_rows.rebuild(); }

    DataScan* _mode_ds = nullptr;
    Traces* _mode_traces = nullptr;
    TracesStore* _traces_store = nullptr;
    QPointer<View> _selected_chartview;

private:
    static void setChecked(QCheckBox* box, bool checked)
    {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }

    void connectChartView()
    {
        View* view = _selected_chartview;
        if (!view)
            return;
        _view_connections << QObject::connect(view, &View::signalChangedChartType, this,
                                              [this] { slotChangedChartType(); });
        _trace_rows.bindView(view, this);
    }

    void disconnectChartView()
    {
        _view_connections.disconnectAll();
        _trace_rows.unbindView();
    }

    void initOptionPages()
    {
        _option_pages.clear();
        const QHash<int, OptionPage*> pages = createOptionPages();
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            _option_pages.insert(it.key(), it.value());
        // All pages share the one cell; only the page shown takes room.
        if (QGridLayout* options = pageWidgets().options)
            for (OptionPage* page : qAsConst(_option_pages))
                if (page)
                    options->addWidget(page, 0, 0, 1, 1);
    }

    void deleteOptionPages()
    {
        QGridLayout* options = _options_layout;
        for (const QPointer<OptionPage>& page : qAsConst(_option_pages)) {
            if (options && page)
                options->removeWidget(page);
            delete page.data();
        }
        _option_pages.clear();
    }

    void showOptionPage(quint16 chart_type)
    {
        for (OptionPage* page : qAsConst(_option_pages))
            if (page)
                page->hide();
        OptionPage* target_page = _option_pages.value(int(chart_type));
        Z_ASSERT((target_page) != nullptr);
        if (target_page)
            target_page->show();
    }

    void selectChartTypeItem()
    {
        QComboBox* types = pageWidgets().chart_type;
        if (!_selected_chartview || !types)
            return;
        const int row =
            types->findData(int(_selected_chartview->getChartType()), Qt::UserRole, Qt::MatchExactly);
        if (row < 0)
            return;
        const QSignalBlocker blocker(types);
        types->setCurrentIndex(row);
    }

    void updateDtfAvailability()
    {
        QComboBox* types = pageWidgets().chart_type;
        const auto* range = _mode_ds ? _mode_ds->getRangeSliced() : nullptr;
        if (!types || !range)
            return;
        const int row = types->findData(int(ChartType::DTF), Qt::UserRole, Qt::MatchExactly);
        if (row >= 0)
            ZCore::UtilityModules::UI::setComboItemEnabled(types, row, !range->isZeroSpan());
    }

    TraceRows _trace_rows;
    // Owned from the first load on; also children of the main window, which may go first at shutdown.
    QHash<int, QPointer<OptionPage>> _option_pages;
    ZConnectionList _view_connections;
    QPointer<QGridLayout> _options_layout;
};

} // namespace Controller::Abstract
