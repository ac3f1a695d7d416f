/*
 * Edits one chart mark from a row of widgets, templated on a Mode struct that supplies the chart,
 * mark and service types and the mode's hooks. The constructor resolves the mode's scan and traces
 * services from the app preset and keeps the series combo in step with the traces store.
 * setChartView binds the view, range, marks store, marks table and language signals, and setMark
 * binds the mark's own signals, each set in its own connection list. Every inbound change leads to
 * updateAll, which rewrites the widgets from the mark under signal blockers, while widget signals
 * reach slots that write back to the mark or its store. Either order of setChartView and setMark
 * ends in a full refresh once the view carries a store and a table, since both reach updateAll;
 * resetPoolItem returns the row to an unbound, hidden state for reuse.
 */
#pragma once

#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/MarkState.h"
#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include "ui/components/AMarkToolbox.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ColorPicker.h"
#include "ui/components/MarkModeDefaults.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

namespace Ui::Components {

// The editor of one mark of a mode's chart view, a row of the markers page. Bound to the view and to the
// mark by the page, it mirrors the mark (type, position, series, reference and delta, coupling, colours)
// and writes the user's changes to the mark and its store. The series list follows the mode's traces
// store. Mode names View, Mark, MarksStore, MarksTable, DataScan, RangeSliced, Traces, TracesStore,
// MarkType, TargetUnits, ChartConfig and DEVICE_CLASS, reads a view's target units through targetUnits(),
// and answers the calls of MarkModeDefaults.
template <typename Mode> class TMarkToolbox : public AMarkToolbox {
public:
    using View = typename Mode::View;
    using Mark = typename Mode::Mark;
    using MarksStore = typename Mode::MarksStore;
    using MarksTable = typename Mode::MarksTable;
    using DataScan = typename Mode::DataScan;
    using RangeSliced = typename Mode::RangeSliced;
    using Traces = typename Mode::Traces;
    using TracesStore = typename Mode::TracesStore;
    using MarkType = typename Mode::MarkType;
    using State = ZChart::Marks::MarkState;

    // Services are looked up once from the preset of Mode::DEVICE_CLASS and cached for the life of
    // the row; the units label starts at megahertz and follows the view only once one is bound,
    // since updateUnits writes nothing without a view.
    explicit TMarkToolbox(int number, QWidget* parent = nullptr) : AMarkToolbox(number, parent)
    {
        using Self = TMarkToolbox;
        // A missing preset leaves both service pointers null, which the assertions below reject.
        const ZCore::AppConfigPreset* preset =
            ZCore::AppConfigurator::instance().presetFor(Mode::DEVICE_CLASS);
        _mode_ds = preset ? qobject_cast<DataScan*>(preset->ds()) : nullptr;
        Z_ASSERT((_mode_ds) != nullptr);
        _mode_traces = preset ? qobject_cast<Traces*>(preset->tr()) : nullptr;
        Z_ASSERT((_mode_traces) != nullptr);
        // The store ends with its service's load, and these connections with it.
        if (TracesStore* traces_store = tracesStore()) {
            using ZData::Abstract::ATracesStore;
            connect(traces_store, &ATracesStore::signalLoadedTrace, this, &Self::slotLoadedTrace);
            connect(traces_store, &ATracesStore::signalRemovingTrace, this, &Self::slotRemovingTrace);
            connect(traces_store, &ATracesStore::signalClearedTraces, this, &Self::slotClearedTraces);
            // Traces loaded before this row existed are replayed through slotLoadedTrace in index
            // order, so the combo starts with the same entries that later loads would have
            // produced.
            for (int i = 0; i < traces_store->getTracesCount(); ++i)
                slotLoadedTrace(i);
        }
        connectWidgets();
        // Modes without chained marks hide the checkbox, and its slot compiles to nothing for
        // them.
        _cb_chained->setVisible(Mode::HAS_CHAINED_MARKS);
        _l_units->setText(EnumPrinter::toString(Mode::TargetUnits::MEGAHERTZ));
    }

    ~TMarkToolbox() override
    {
        // Cutting both lists here, before the base part and its widgets are destroyed, keeps a
        // late mark or view signal from reaching a half torn down row.
        _mark_connections.disconnectAll();
        _view_connections.disconnectAll();
    }

    // Null unbinds the view; the mark stays as it is.
    void setChartView(View* chart_view)
    {
        using Self = TMarkToolbox;
        // The old view's connections go first, so a rebind never leaves two views driving the row.
        _view_connections.disconnectAll();
        _chart_view = chart_view;
        _marks_store = chart_view ? chart_view->getMarksStore() : nullptr;
        _marks_table = chart_view ? chart_view->getMarksTable() : nullptr;
        // A view lacking its marks store or table counts as unbound for signals: both store
        // pointers are cleared and nothing is connected, though _chart_view itself stays set and
        // still feeds units and limits.
        if (!chart_view || !_marks_store || !_marks_table) {
            _marks_store = nullptr;
            _marks_table = nullptr;
            return;
        }
        _view_connections << connect(chart_view, &View::signalChangedChartType, this,
                                     &Self::slotChangedChartType);
        _view_connections << connect(chart_view, &View::signalAxesRangeChanged, this,
                                     &Self::slotRangeUpdated);
        _view_connections << connect(chart_view, &View::signalConfigChangesApplied, this,
                                     &Self::slotChartConfigChangesApplied);
        // The range object is optional per mode; when present, its updates refresh the position
        // limits just as an axes change does.
        if (RangeSliced* range = _mode_ds ? Mode::rangeSliced(*_mode_ds, *chart_view) : nullptr)
            _view_connections << connect(range, &RangeSliced::signalUpdated, this, &Self::slotRangeUpdated);
        MarksStore* store = _marks_store;
        _view_connections << connect(store, &MarksStore::signalSelectedMark, this, &Self::slotSelectedMark);
        _view_connections << connect(store, &MarksStore::signalRemoving, this, &Self::slotRemovingMark);
        _view_connections << connect(store, &MarksStore::signalNewRefMark, this, &Self::slotNewRefMark);
        _view_connections << connect(store, &MarksStore::signalRemovedRefMark, this,
                                     &Self::slotRemovedRefMark);
        _view_connections << connect(_marks_table.data(), &MarksTable::signalMarksUpdatedPos, this,
                                     &Self::slotMarksUpdatedPos);
        // Retranslation is tied to the view binding, so an unbound pooled row ignores language
        // loads until it is bound again.
        _view_connections << connect(&ZCore::MLocalization::instance(),
                                     &ZCore::MLocalization::signalLoadedLang, this, &Self::slotRetranslate);
        // Initial sync: the type combo is refilled for the view's chart type, which also refreshes
        // the limits and the widgets of any bound mark.
        slotChangedChartType();
        slotRangeUpdated();
    }

    void setMark(Mark* mark)
    {
        using Self = TMarkToolbox;
        // A null mark only drops the mark connections; updateAll then refreshes the units and
        // stops, leaving the other widgets as they were.
        _mark_connections.disconnectAll();
        _mark = mark;
        if (mark) {
            _mark_connections << connect(mark, &Mark::signalUpdated, this, &Self::slotMarkUpdated);
            _mark_connections << connect(mark, &Mark::signalUpdatedSeriesIdx, this,
                                         &Self::slotMarkUpdatedSeriesIdx);
            _mark_connections << connect(mark, &Mark::signalChangedPos, this, &Self::slotMarkChangedPos);
        }
        updateAll();
    }

    Mark* getMark() const { return _mark; }
    View* getChartView() const { return _chart_view; }

    void resetPoolItem() override
    {
        // The mark is cleared before the view, so setChartView(nullptr), which returns before any
        // refresh, leaves the widgets untouched until the next bind.
        _mark_connections.disconnectAll();
        _mark = nullptr;
        setChartView(nullptr);
        hide();
    }

    void slotRetranslate() override
    {
        retranslateFixedTexts();
        updateUnits();
        // Items are retitled from their stored type value rather than rebuilt, so the current
        // index and the item data survive a language change.
        for (int i = 0; i < _comb_mark_type->count(); ++i)
            _comb_mark_type->setItemText(
                i, EnumPrinter::toString(MarkType(_comb_mark_type->itemData(i).toUInt())));
    }

    void slotLoadedTrace(int new_trace_data_index)
    {
        const TracesStore* traces_store = tracesStore();
        Z_ASSERT((traces_store) != nullptr);
        // A null store, or an index with no trace, appends nothing.
        if (const auto* trace = traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr)
            appendSeriesEntry(Mode::seriesText(*trace));
    }

    // Entries are removed by trace index, matching the one entry per trace order built by the
    // loads.
    void slotRemovingTrace(int removing_trace_data_index) { removeSeriesEntry(removing_trace_data_index); }
    void slotClearedTraces() { resetSeriesEntries(); }
    void slotRangeUpdated() { updatePositionLimits(); }

    void slotChangedChartType()
    {
        if (!_chart_view)
            return;
        // An empty type list keeps the previous items.
        const QVector<MarkType> types = Mode::ChartConfig::getMarkTypes(_chart_view->getChartType());
        if (!types.isEmpty()) {
            // Without signals: the bound mark keeps its type; updateAll shows it.
            const QSignalBlocker blocker(_comb_mark_type);
            _comb_mark_type->clear();
            for (MarkType type : types)
                _comb_mark_type->addItem(EnumPrinter::toString(type), int(type));
            // With types {A, B} and a mark of type B, index 0 is chosen here and updateAll then
            // moves the combo to row 1 through findData; a type missing from the new list leaves
            // row 0 shown while the mark keeps its type.
            _comb_mark_type->setCurrentIndex(0);
        }
        updatePositionLimits();
        updateAll();
    }

    // After config changes, the limits, the shown position and the field's enabled state are
    // re-read, and the units last, from the view.
    void slotChartConfigChangesApplied()
    {
        updatePositionLimits();
        if (_mark) {
            slotMarkChangedPos();
            updateFreqEnabled();
        }
        updateUnits();
    }

    void slotSelectedMark(Mark* new_selected_mark)
    {
        // A null selection, or another mark being selected, paints this row as unselected.
        if (_mark)
            setMarkSelected(new_selected_mark && new_selected_mark->hasSameNumber(_mark));
    }

    void slotRemovingMark(int removing_mark_index)
    {
        if (!_mark)
            return;
        // The index is compared with the mark's number: only the row whose mark goes is hidden,
        // but every bound row refreshes.
        if (removing_mark_index == int(_mark->getNumber()))
            hide();
        updateAll();
    }

    void slotMarkUpdated(Mark*) { updateAll(); }
    void slotMarkUpdatedSeriesIdx(Mark*) { updateSeriesCombo(); }

    void slotMarkChangedPos()
    {
        const ZChart::Marks::AMarkMove* move = _mark ? _mark->markMove() : nullptr;
        if (move)
            _le_mark_pos->setValue(_mode == 0 ? move->getPosition() : move->getOffset(), 2);
    }

    void slotEnteredNewMarkPos()
    {
        Mark* mark = _mark;
        ZChart::Marks::AMarkMove* move = mark ? mark->markMove() : nullptr;
        if (!move)
            return;
        // Return has written the text back inside the limits; the field refuses a text that is no number.
        const std::optional<double> parsed = _pos_validator->parse(_le_mark_pos->text());
        if (!parsed)
            return;
        // Mode 0 moves the mark to the typed position; otherwise the value becomes its offset
        // through followRefMark, and notifyChangedPos then tells the mark's listeners.
        if (_mode == 0)
            move->moveTo(*parsed);
        else
            move->followRefMark(*parsed);
        mark->notifyChangedPos();
    }

    void slotMarkTypeChanged(int new_comb_index)
    {
        // A negative index arrives when the combo is emptied; the item data holds the MarkType
        // value, stored on the mark as quint16, after which movability is re-read for the position
        // field.
        if (!_mark || !_marks_store || new_comb_index < 0)
            return;
        _mark->setType(quint16(_comb_mark_type->itemData(new_comb_index).toUInt()));
        updateFreqEnabled();
    }

    void slotMarkRemovePressed()
    {
        if (_marks_store && _mark)
            _marks_store->removeMark(_mark, true);
    }

    void slotUiChangedSelectMarkSeries(int new_index)
    {
        if (!_mark || new_index < 0)
            return;
        Mark* mark = _mark;
        // The lambda captures the raw mark and the index; with a view, Mode::moveMarkSeries
        // receives it together with the chosen entry's text, and without one the index is applied
        // at once.
        const auto apply = [mark, new_index] { mark->setSeriesIdx(quint16(new_index), true); };
        if (_chart_view)
            Mode::moveMarkSeries(*_chart_view, _comb_select_series->itemText(new_index), apply);
        else
            apply();
    }

    void slotSelectMarkPressed()
    {
        if (!_marks_store || !_chart_view)
            return;
        // The view takes focus before the store selects this mark; without a view or a store the
        // press does nothing.
        _chart_view->setFocus();
        _marks_store->selectMark(_mark);
    }

    void slotUiChangedModRef()
    {
        if (!_mark || !_marks_store)
            return;
        // The store changes the mark's mod state, and updateAll then redraws the boxes and the
        // delta display from it.
        _marks_store->setModRef(_mark, _cb_ref->isChecked());
        updateAll();
    }

    void slotNewRefMark(Mark* new_ref_mark)
    {
        if (!_mark)
            return;
        // Only the row whose mark is the new reference keeps its reference box enabled and its
        // delta box disabled; every other bound row gets the reverse.
        const bool own = new_ref_mark && new_ref_mark->hasSameNumber(_mark);
        _cb_ref->setEnabled(own);
        _cb_delta->setEnabled(!own);
    }

    void slotRemovedRefMark()
    {
        if (!_mark)
            return;
        _cb_delta->setEnabled(true);
        // With the reference gone, delta is offered again everywhere, and the reference box only
        // to plain marks.
        _cb_ref->setEnabled(_mark->markState()->isPlain());
    }

    void slotUiChangedModDelta()
    {
        if (!_mark || !_marks_store)
            return;
        const bool on = _cb_delta->isChecked();
        // The reference box is enabled before the store call, from the box and the mark's base
        // reference: it stays off while delta is checked or while the mark already has a base
        // reference mark.
        _cb_ref->setEnabled(!on && _mark->markState()->getRefMarkBase() == nullptr);
        _marks_store->setModDelta(_mark, on);
        updateAll();
    }

    void slotUiChangedModChained()
    {
        if constexpr (Mode::HAS_CHAINED_MARKS) {
            if (_mark && _marks_store)
                _marks_store->setChainedMode(_mark, _cb_chained->isChecked());
        }
    }

    void slotMarksUpdatedPos() { updateAll(); }
    void slotPickDefaultColor() { pickColor(false); }
    void slotPickSelectedColor() { pickColor(true); }

    void slotResetCustomColors()
    {
        if (!_mark)
            return;
        State* state = _mark->markState();
        // The custom colours stay stored for the next pick.
        state->setUseCustomOutlineColors(false);
        ZCore::UtilityModules::UI::setButtonColor(_btn_color_default, state->getDefaultOutlineColor());
        ZCore::UtilityModules::UI::setButtonColor(_btn_color_selected, state->getSelectedOutlineColor());
        _mark->updateOutline();
    }

protected:
    // Null when the mode has no traces service, which its callers test for.
    TracesStore* tracesStore() const { return _mode_traces ? _mode_traces->getTracesStore() : nullptr; }

private:
    // A custom colour counts only while the mark uses custom colours and the colour is set.
    static QColor outlineColor(const State* state, bool selected)
    {
        const QColor& custom =
            selected ? state->getCustomSelectedOutlineColor() : state->getCustomDefaultOutlineColor();
        if (state->useCustomOutlineColors() && custom.isValid())
            return custom;
        return selected ? state->getSelectedOutlineColor() : state->getDefaultOutlineColor();
    }

    void connectWidgets()
    {
        using Self = TMarkToolbox;
        // qOverload<int> picks the int form of the overloaded currentIndexChanged signal;
        // checkboxes react to any state change, programmatic ones included, which is why the
        // update methods block signals.
        const auto index_changed = qOverload<int>(&QComboBox::currentIndexChanged);
        connect(_comb_mark_type, index_changed, this, &Self::slotMarkTypeChanged);
        connect(_btn_configure, &QPushButton::released, this, &Self::slotConfigurePressed);
        connect(_btn_remove, &QPushButton::released, this, &Self::slotMarkRemovePressed);
        connect(_comb_select_series, index_changed, this, &Self::slotUiChangedSelectMarkSeries);
        connect(_btn_mark, &QPushButton::released, this, &Self::slotSelectMarkPressed);
        connect(_le_mark_pos, &QLineEdit::returnPressed, this, &Self::slotEnteredNewMarkPos);
        connect(_cb_ref, &QCheckBox::stateChanged, this, &Self::slotUiChangedModRef);
        connect(_cb_delta, &QCheckBox::stateChanged, this, &Self::slotUiChangedModDelta);
        connect(_cb_chained, &QCheckBox::stateChanged, this, &Self::slotUiChangedModChained);
        connect(_btn_color_default, &QPushButton::released, this, &Self::slotPickDefaultColor);
        connect(_btn_color_selected, &QPushButton::released, this, &Self::slotPickSelectedColor);
        connect(_btn_colors_reset, &QPushButton::released, this, &Self::slotResetCustomColors);
    }

    void updateUnits()
    {
        if (_chart_view)
            _l_units->setText(
                EnumPrinter::toString(typename Mode::TargetUnits(Mode::targetUnits(*_chart_view))));
    }

    void updateAll()
    {
        updateUnits();
        Mark* mark = _mark;
        if (!mark)
            return;
        {
            // Blocking keeps setCurrentIndex from calling slotMarkTypeChanged and writing the
            // shown type back into the mark.
            const QSignalBlocker blocker(_comb_mark_type);
            const int row = _comb_mark_type->findData(int(mark->getType()));
            if (row >= 0)
                _comb_mark_type->setCurrentIndex(row);
        }
        updateSeriesCombo();
        setMarkSelected(mark->markState()->isSelected());
        _btn_mark->setText(mark->getName());
        setDeltaMode(mark->markState()->isDelta());
        // The limits are set before slotMarkChangedPos writes the position, so the value is
        // written against the current bounds.
        updatePositionLimits();
        slotMarkChangedPos();
        updateFreqEnabled();
        updateColorButtons();
        if constexpr (Mode::HAS_CHAINED_MARKS) {
            const QSignalBlocker blocker(_cb_chained);
            _cb_chained->setChecked(mark->isChained());
        }
        updateModButtons();
    }

    void updatePositionLimits()
    {
        double bottom = 0.0;
        double top = 0.0;
        // Without a view the limits collapse to 0..0.
        if (_chart_view)
            Mode::xRange(*_chart_view, bottom, top);
        setPositionLimits(bottom, top);
    }

    void updateModButtons()
    {
        if (!_mark)
            return;
        // The blockers keep the setCheckBox calls from firing stateChanged into
        // slotUiChangedModRef or slotUiChangedModDelta and writing back to the store.
        const QSignalBlocker ref_blocker(_cb_ref);
        const QSignalBlocker delta_blocker(_cb_delta);
        const State* state = _mark->markState();
        // There are three cases: the reference mark itself, a delta mark, and any other mark, for
        // which the reference box's first setCheckBox argument depends on whether it already has a
        // base reference mark.
        if (state->getModType() == State::MOD_REF) {
            setCheckBox(_cb_ref, true, true);
            setCheckBox(_cb_delta, false, false);
        } else if (state->isDelta()) {
            setCheckBox(_cb_ref, false, false);
            setCheckBox(_cb_delta, true, true);
        } else {
            setCheckBox(_cb_ref, state->getRefMarkBase() == nullptr, false);
            setCheckBox(_cb_delta, true, false);
        }
    }

    void setMarkSelected(bool selected)
    {
        _is_selected = selected;
        // Without a mark, the button falls back to _base_color.
        ZCore::UtilityModules::UI::setButtonColor(
            _btn_mark, _mark ? outlineColor(_mark->markState(), selected) : _base_color);
    }

    void updateSeriesCombo()
    {
        if (_mark)
            setSeriesEntry(_mark->getSeriesIndex());
    }

    void updateFreqEnabled()
    {
        // The mark's own state knows which of its mode's types the data place.
        if (_mark)
            _le_mark_pos->setEnabled(_mark->markState()->isMovable());
    }

    void updateColorButtons()
    {
        if (!_mark)
            return;
        ZCore::UtilityModules::UI::setButtonColor(_btn_color_default,
                                                  outlineColor(_mark->markState(), false));
        ZCore::UtilityModules::UI::setButtonColor(_btn_color_selected,
                                                  outlineColor(_mark->markState(), true));
    }

    // The dialog for one of the mark's custom outline colours; the other one is filled in when unset.
    void pickColor(bool selected_role)
    {
        using ZCore::UtilityModules::UI::setButtonColor;
        Mark* mark = _mark;
        if (!mark)
            return;
        State* state = mark->markState();
        // The dialog opens on the colour now in effect for the role; the state is taken before the
        // dialog opens, so the same object is written afterwards.
        const QColor chosen = ColorPicker::pick(outlineColor(state, selected_role), this,
                                                qtTrId(selected_role ? "wb_marktoolbox_pick_color_selected"
                                                                     : "wb_marktoolbox_pick_color_default"));
        // The mark may have gone while the dialog was open.
        if (!chosen.isValid() || !_mark)
            return;
        // other is read before the custom flag is switched on, so it is the colour the other role
        // showed before the pick; when that role's custom colour is unset, it is stored and
        // painted from this value. For example, picking the default role while custom colours are
        // off and no custom selected colour exists copies the base selected colour into the custom
        // slot.
        const QColor other = outlineColor(state, !selected_role);
        state->setUseCustomOutlineColors(true);
        QPushButton* own_button = selected_role ? _btn_color_selected : _btn_color_default;
        QPushButton* other_button = selected_role ? _btn_color_default : _btn_color_selected;
        if (selected_role)
            state->setCustomSelectedOutlineColor(chosen);
        else
            state->setCustomDefaultOutlineColor(chosen);
        setButtonColor(own_button, chosen);
        const QColor& other_custom =
            selected_role ? state->getCustomDefaultOutlineColor() : state->getCustomSelectedOutlineColor();
        if (!other_custom.isValid()) {
            if (selected_role)
                state->setCustomDefaultOutlineColor(other);
            else
                state->setCustomSelectedOutlineColor(other);
            setButtonColor(other_button, other);
        }
        mark->updateOutline();
    }

    // Resolved once in the constructor and never reset.
    DataScan* _mode_ds = nullptr;
    Traces* _mode_traces = nullptr;
    // Guarded: the store deletes its marks, the view may go before the row.
    QPointer<Mark> _mark;
    QPointer<View> _chart_view;
    QPointer<MarksStore> _marks_store;
    QPointer<MarksTable> _marks_table;
    // There are two lists, so setMark and setChartView can each drop their own connections without
    // touching the other's.
    Controller::Abstract::ZConnectionList _view_connections;
    Controller::Abstract::ZConnectionList _mark_connections;
};

} // namespace Ui::Components
