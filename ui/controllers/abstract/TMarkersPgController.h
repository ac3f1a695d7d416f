#pragma once

#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/ObjectPool.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "ui/components/AMarkToolbox.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/MarkModeDefaults.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/ZConnectionList.h"
#include "ui/forms/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <memory>

namespace Controller::Abstract {

// A markers page bound to one mode. It mirrors the marks store of the view the main window has selected:
// one toolbox row per mark, in the store's order, taken from a pool as large as a store can get and built
// once. New marks go to the typed X value on the series chosen in the series list, which follows the mode's
// traces store. Mode names View, MarksStore, Toolbox, DataScan, RangeSliced, Traces, TracesStore,
// TargetLabels, TargetUnits, DEVICE_CLASS and QUALIFIED_NAME, reads a view's target units through
// targetUnits() and answers the calls of Ui::Components::MarkModeDefaults; the mode's page gives its widgets.
template <typename Mode> class TMarkersPgController : public APgController {
public:
    using View = typename Mode::View;
    using MarksStore = typename Mode::MarksStore;
    using Toolbox = typename Mode::Toolbox;
    using DataScan = typename Mode::DataScan;
    using RangeSliced = typename Mode::RangeSliced;
    using Traces = typename Mode::Traces;
    using TracesStore = typename Mode::TracesStore;
    using ToolboxesPool = ZCore::ObjectPool<Toolbox>;

    static constexpr int POOL_SIZE = 10;

    // The page's controls in the window's form.
    struct TWidgets {
        QLabel* add_title = nullptr;
        Ui::Components::ClampedLineEdit* add_field = nullptr;
        QLabel* add_units = nullptr;
        QPushButton* add_button = nullptr;
        QComboBox* series = nullptr;
        QCheckBox* show_marks = nullptr;
        QPushButton* remove_marks = nullptr;
        QGridLayout* marks_list = nullptr;
    };

    using APgController::APgController;

    ~TMarkersPgController() override
    {
        _view_connections.disconnectAll();
        QObject::disconnect(_view_watch);
        // The window may have gone first: a deleted row leaves its layout by itself.
        _toolboxes_pool.reset();
        for (const QPointer<Toolbox>& toolbox : qAsConst(_toolboxes))
            delete toolbox.data();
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
        APgController::initPage();
        const TWidgets w = pageWidgets();
        if (!w.add_field)
            return;
        w.add_field->initConnections();
        // Leaving the field adds no mark: only Return and the add button do.
        w.add_field->setCommitOnFocusOut(false);
    }

    // Null while no view of the mode is bound.
    View* chartView() const { return _chart_view; }
    // Null until the first load; the toolboxes are kept from then on.
    const ToolboxesPool* toolboxesPool() const { return _toolboxes_pool.get(); }

    void slotRetranslate() override
    {
        APgController::slotRetranslate();
        updateAddMarkLabels();
    }

    void slotLoadedTrace(int new_trace_data_index)
    {
        const TracesStore* traces_store = tracesStore();
        Z_ASSERT((traces_store) != nullptr);
        const auto* trace = traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr;
        if (QComboBox* series = pageWidgets().series; trace && series)
            series->addItem(Mode::seriesText(*trace));
    }

    void slotClearedTraces() { resetSeriesList(); }

    void slotRemovingChartTrace(int removing_trace_data_index)
    {
        QComboBox* series = pageWidgets().series;
        if (!series || removing_trace_data_index < 0)
            return;
        {
            const QSignalBlocker blocker(series);
            series->removeItem(removing_trace_data_index + 1);
        }
        // The bound view has moved its series index already when it follows the store before the pages do;
        // otherwise its own announcement of the removal brings the selection up to date.
        selectViewSeries();
    }

    void slotSelectedNewChartView()
    {
        disconnectChartView();
        QObject::disconnect(_view_watch);
        _chart_view = _parent ? qobject_cast<View*>(_parent->getSelectedChartView()) : nullptr;
        _marks_store = nullptr;
        Z_ASSERT((_chart_view) != nullptr);
        if (!_chart_view)
            return;
        _view_watch = connect(_chart_view.data(), &QObject::destroyed, this, [this] { dropDestroyedView(); });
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

    void slotChangedChartType()
    {
        updateAddMarkRange();
        updateAddMarkLabels();
    }

    void slotChartConfigChangesApplied() { slotChangedChartType(); }
    void slotRangeUpdated() { updateAddMarkRange(); }

    void slotUICreateMark()
    {
        Z_ASSERT((_marks_store) != nullptr);
        const TWidgets w = pageWidgets();
        if (!_marks_store || !w.add_field)
            return;
        // Read in the C locale: Return has put the text into the validator's form first, the button sends it
        // as typed, so "1500,5" from the button does not read.
        bool read = false;
        const double value = w.add_field->text().toDouble(&read);
        if (!read || !std::isfinite(value)) {
            ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + qtTrId("wb_err_enter_bad_freq"),
                                       _parent, ZCore::EBoxTrigger::USER_ACTION);
            return;
        }
        _marks_store->createMark(value, true);
    }

    void slotUiChangedAddMarkSeries(int new_index)
    {
        Z_ASSERT((_chart_view) != nullptr);
        QComboBox* series = pageWidgets().series;
        if (_chart_view && series && new_index >= 0)
            Mode::setMarksSeries(*_chart_view, quint16(new_index), series->itemText(new_index));
    }

    void slotClearedMarks()
    {
        releaseAllToolboxes();
        refreshControls();
    }

    void slotCreatedMark(int new_mark_index)
    {
        updateMarkControls();
        addToolbox(new_mark_index);
    }

    void slotRemovingMark(int removing_mark_index)
    {
        const TWidgets w = pageWidgets();
        if (_marks_store && w.show_marks) {
            // As for the store without the mark on its way out.
            const QSignalBlocker blocker(w.show_marks);
            w.show_marks->setChecked(_marks_store->isVisible());
            w.remove_marks->setEnabled(_marks_store->count() > 1);
            w.add_field->setEnabled(true);
            w.add_button->setEnabled(true);
        }
        if (!_toolboxes_pool || !w.marks_list)
            return;
        Toolbox* removed = nullptr;
        for (Toolbox* toolbox : _toolboxes_pool->usedItems())
            if (toolbox->getMark() && int(toolbox->getMark()->getNumber()) == removing_mark_index) {
                removed = toolbox;
                break;
            }
        if (!removed)
            return;
        _toolboxes_pool->release(removed);
        // The rows after it move up one place.
        emptyLayout(w.marks_list);
        for (Toolbox* toolbox : _toolboxes_pool->usedItems())
            w.marks_list->addWidget(toolbox, w.marks_list->count(), 0);
    }

    void slotChangedShowMarks(int new_state)
    {
        Z_ASSERT((_marks_store) != nullptr);
        if (_marks_store)
            _marks_store->setVisible(new_state == Qt::Checked);
    }

    void slotClearMarks()
    {
        Z_ASSERT((_marks_store) != nullptr);
        if (!_marks_store)
            return;
        _marks_store->clear();
        releaseAllToolboxes();
        refreshControls();
    }

    void slotChangedUseCWMode(bool cw_mode_enabled) { enableMenuOutsideCWMode(cw_mode_enabled); }

protected:
    virtual TWidgets pageWidgets() const = 0;

    TracesStore* tracesStore() const { return _mode_traces ? _mode_traces->getTracesStore() : nullptr; }

    // The list's selection becomes the bound view's marks series, without signals.
    void selectViewSeries()
    {
        QComboBox* series = pageWidgets().series;
        if (!_chart_view || !series)
            return;
        const QSignalBlocker blocker(series);
        series->setCurrentIndex(Mode::marksSeriesIndex(*_chart_view));
    }

    bool loadConnections() override
    {
        logStep("loadConnections");
        using Self = TMarkersPgController;
        if (_parent)
            _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                    &Self::slotSelectedNewChartView);
        // The range slicer and the traces store end with their service's load; dropping them at unload too
        // is harmless.
        if constexpr (Mode::HAS_CW_MODE) {
            if (_mode_ds)
                _connections << connect(_mode_ds, &DataScan::signalChangedUseCWMode, this,
                                        &Self::slotChangedUseCWMode);
        }
        if (TracesStore* traces_store = tracesStore()) {
            using ZData::Abstract::ATracesStore;
            _connections << connect(traces_store, &ATracesStore::signalLoadedTrace, this,
                                    &Self::slotLoadedTrace);
            _connections << connect(traces_store, &ATracesStore::signalClearedTraces, this,
                                    &Self::slotClearedTraces);
            // From the store, not from the bound view: the list keeps one entry per trace while no view is
            // bound.
            _connections << connect(traces_store, &ATracesStore::signalRemovingTrace, this,
                                    &Self::slotRemovingChartTrace);
        }
        rebuildSeriesList();
        return APgController::loadConnections();
    }

    bool unloadConnections() override
    {
        logStep("unloadConnections");
        disconnectChartView();
        QObject::disconnect(_view_watch);
        return APgController::unloadConnections();
    }

    void releaseWindow() override
    {
        _view_connections.disconnectAll();
        QObject::disconnect(_view_watch);
        _chart_view = nullptr;
        _marks_store = nullptr;
        // The rows placed on the page go with it; those never placed stay in _toolboxes for the destructor.
        _toolboxes_pool.reset();
        _add_mark_validator = nullptr;
        APgController::releaseWindow();
    }

    bool loadUIConnections() override
    {
        logStep("loadUIConnections");
        const TWidgets w = pageWidgets();
        if (!w.add_field)
            return false;
        using Self = TMarkersPgController;
        _ui_connections << connect(w.add_button, &QPushButton::released, this, &Self::slotUICreateMark);
        _ui_connections << connect(w.add_field, &QLineEdit::returnPressed, this, &Self::slotUICreateMark);
        _ui_connections << connect(w.series, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                   &Self::slotUiChangedAddMarkSeries);
        _ui_connections << connect(w.show_marks, &QCheckBox::stateChanged, this, &Self::slotChangedShowMarks);
        _ui_connections << connect(w.remove_marks, &QPushButton::released, this, &Self::slotClearMarks);
        return APgController::loadUIConnections();
    }

    bool unloadUIConnections() override
    {
        logStep("unloadUIConnections");
        return APgController::unloadUIConnections();
    }

    void loadResources() override
    {
        logStep("loadResources");
        APgController::loadResources();
        if (Ui::Components::ClampedLineEdit* field = pageWidgets().add_field) {
            _add_mark_validator = new Ui::Components::ZDoubleValidator(0.0, 0.0, 2, field);
            field->setValidator(_add_mark_validator);
        }
        // Built on the first load and kept: toolboxes built anew on every preset switch leave the style's
        // caches for their inner parts behind, and cost the switch their construction.
        if (_toolboxes_pool)
            return;
        _toolboxes_pool = std::make_unique<ToolboxesPool>(POOL_SIZE);
        for (int number = 0; number < POOL_SIZE; ++number) {
            auto* toolbox = new Toolbox(number);
            _toolboxes << toolbox;
            _toolboxes_pool->add(toolbox);
        }
    }

    void unloadResources() override
    {
        logStep("unloadResources");
        _chart_view = nullptr;
        _marks_store = nullptr;
        if (Ui::Components::ClampedLineEdit* field = pageWidgets().add_field)
            field->setValidator(nullptr);
        delete _add_mark_validator;
        _add_mark_validator = nullptr;
        // Every toolbox back in the pool, unbound and hidden, for the next load.
        releaseAllToolboxes();
        resetSeriesList();
        APgController::unloadResources();
    }

    void refreshControls() override
    {
        updateAddMarkLabels();
        updateMarkControls();
        Z_ASSERT((_chart_view) != nullptr);
        QComboBox* series = pageWidgets().series;
        if (!_chart_view || !series)
            return;
        const QSignalBlocker blocker(series);
        series->setCurrentIndex(Mode::marksSeriesIndex(*_chart_view));
    }

private:
    // Takes every item out of the layout; the widgets stay.
    static void emptyLayout(QLayout* layout)
    {
        if (layout)
            while (QLayoutItem* item = layout->takeAt(0))
                delete item;
    }

    void logStep(const char* step) const
    {
        ZCore::Utility::logStep(tag(), (QByteArray(Mode::QUALIFIED_NAME) + "::" + step).constData());
    }

    void connectChartView()
    {
        using Self = TMarkersPgController;
        View* view = _chart_view;
        if (!view) {
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> tried to connect slots to empty chartview"));
            return;
        }
        _view_connections << connect(view, &View::signalChangedChartType, this, &Self::slotChangedChartType);
        _view_connections << connect(view, &View::signalAxesRangeChanged, this, &Self::slotRangeUpdated);
        _view_connections << connect(view, &View::signalConfigChangesApplied, this,
                                     &Self::slotChartConfigChangesApplied);
        // The view moves its marks series before it announces that a series goes.
        _view_connections << connect(view, &View::signalRemovingTrace, this, &Self::selectViewSeries);
        // The range the view shows; it ends with its service's load, and the connection with it.
        if (RangeSliced* range = _mode_ds ? Mode::rangeSliced(*_mode_ds, *view) : nullptr)
            _view_connections << connect(range, &RangeSliced::signalUpdated, this, &Self::slotRangeUpdated);
        MarksStore* store = _marks_store;
        if (!store) {
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> tried to connect slots from empty marks store"));
            return;
        }
        _view_connections << connect(store, &MarksStore::signalCleared, this, &Self::slotClearedMarks);
        _view_connections << connect(store, &MarksStore::signalCreated, this, &Self::slotCreatedMark);
        _view_connections << connect(store, &MarksStore::signalRemoving, this, &Self::slotRemovingMark);
        // The view drops its store when it unloads, and the store its marks: their rows go back at once.
        _view_connections << connect(store, &QObject::destroyed, this, [this] { releaseAllToolboxes(); });
    }

    void disconnectChartView()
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

    // The rows bound to a view that went away are handed back at once: none of their slots may reach
    // the view, its store or its marks any more.
    void dropDestroyedView()
    {
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> %1 observed chart view destruction").arg(tag()));
        _view_connections.disconnectAll();
        QObject::disconnect(_view_watch);
        releaseAllToolboxes();
        _chart_view = nullptr;
        _marks_store = nullptr;
    }

    void releaseAllToolboxes()
    {
        // Without the window the rows went with their page: nothing of them is touched.
        if (!_ui)
            return;
        emptyLayout(pageWidgets().marks_list);
        if (_toolboxes_pool)
            _toolboxes_pool->releaseAll();
    }

    void addToolbox(int mark_index)
    {
        QGridLayout* list = pageWidgets().marks_list;
        if (!_chart_view || !_marks_store || !_toolboxes_pool || !list || mark_index < 0 ||
            mark_index >= _marks_store->count())
            return;
        Toolbox* toolbox = _toolboxes_pool->acquire();
        if (!toolbox)
            return;
        // One row per mark below the rows there are, so the rows keep the store's order.
        list->addWidget(toolbox, list->count(), 0);
        toolbox->setChartView(_chart_view);
        toolbox->setMark(_marks_store->getMark(mark_index));
        toolbox->show();
    }

    void updateMarkControls()
    {
        Z_ASSERT((_chart_view) != nullptr);
        Z_ASSERT((_marks_store) != nullptr);
        const TWidgets w = pageWidgets();
        if (!_chart_view || !_marks_store || !w.show_marks)
            return;
        {
            const QSignalBlocker blocker(w.show_marks);
            w.show_marks->setChecked(_marks_store->isVisible());
        }
        w.remove_marks->setEnabled(!_marks_store->isEmpty());
        w.add_field->setEnabled(!_marks_store->isFull());
        w.add_button->setEnabled(!_marks_store->isFull());
    }

    void updateAddMarkRange()
    {
        if (!_chart_view) {
            if constexpr (Mode::RANGE_WITHOUT_VIEW_WARNING != nullptr)
                ZCore::Utility::logLine(tag(), QtWarningMsg, QLatin1String(Mode::RANGE_WITHOUT_VIEW_WARNING));
            return;
        }
        Ui::Components::ClampedLineEdit* field = pageWidgets().add_field;
        if (!field || !_add_mark_validator)
            return;
        double start = 0.0;
        double stop = 0.0;
        Mode::xRange(*_chart_view, start, stop);
        _add_mark_validator->setLimits(start, stop);
        field->setText(QString::number(start, 'f', 2));
    }

    void updateAddMarkLabels()
    {
        const TWidgets w = pageWidgets();
        if (!_chart_view || !w.add_title)
            return;
        const quint16 target = Mode::targetUnits(*_chart_view);
        w.add_title->setText(EnumPrinter::toString(typename Mode::TargetLabels(target)) +
                             QStringLiteral(":"));
        w.add_units->setText(EnumPrinter::toString(typename Mode::TargetUnits(target)));
    }

    void resetSeriesList()
    {
        if (QComboBox* series = pageWidgets().series)
            Ui::Components::AMarkToolbox::resetSeriesList(series);
    }

    // Entry 0 and one entry per trace of the traces store, in its order.
    void rebuildSeriesList()
    {
        resetSeriesList();
        const TracesStore* traces_store = tracesStore();
        QComboBox* series = pageWidgets().series;
        if (!traces_store || !series)
            return;
        const QSignalBlocker blocker(series);
        for (int i = 0; i < traces_store->getTracesCount(); ++i)
            if (const auto* trace = traces_store->getTrace(i))
                series->addItem(Mode::seriesText(*trace));
        if (_chart_view)
            series->setCurrentIndex(Mode::marksSeriesIndex(*_chart_view));
    }

    DataScan* _mode_ds = nullptr;
    Traces* _mode_traces = nullptr;
    QPointer<View> _chart_view;
    QPointer<MarksStore> _marks_store;
    Ui::Components::ZDoubleValidator* _add_mark_validator = nullptr;
    std::unique_ptr<ToolboxesPool> _toolboxes_pool;
    // Every toolbox of the pool; guarded, since those in the list become the window's children.
    QList<QPointer<Toolbox>> _toolboxes;
    ZConnectionList _view_connections;
    QMetaObject::Connection _view_watch;
};

} // namespace Controller::Abstract
