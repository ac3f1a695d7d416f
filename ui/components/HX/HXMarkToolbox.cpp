#include "ui/components/HX/HXMarkToolbox.h"

#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ColorPicker.h"
#include "ui/components/ZDoubleValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace Ui::Components::HX {

namespace {

using ZChart::HX::EHXChartTargetUnits;
using ZChart::HX::EHXMarkType;
using ZChart::HX::ZHXChartView;
using ZChart::HX::ZHXMark;
using ZChart::HX::ZHXMarksStore;
using ZChart::HX::ZHXMarksTable;
using ZChart::HX::ZHXMarkState;
using ZCore::UtilityModules::UI::setButtonColor;

// A custom colour counts only while the mark uses custom colours and the colour is set.
QColor outlineColor(const ZHXMarkState* state, bool selected)
{
    const QColor& custom =
        selected ? state->getCustomSelectedOutlineColor() : state->getCustomDefaultOutlineColor();
    if (state->useCustomOutlineColors() && custom.isValid())
        return custom;
    return selected ? state->getSelectedOutlineColor() : state->getDefaultOutlineColor();
}

} // namespace

HXMarkToolbox::HXMarkToolbox(int number, QWidget* parent) : AMarkToolbox(number, parent)
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
    _hx_ds = preset ? qobject_cast<ZData::HX::SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_tr = preset ? qobject_cast<ZData::HX::SHXTraces*>(preset->tr()) : nullptr;
    Z_ASSERT((_hx_tr) != nullptr);
    // The store ends with its service's load, and these connections with it.
    if (ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr) {
        connect(traces_store, &ZData::Abstract::ATracesStore::signalLoadedTrace, this,
                &HXMarkToolbox::slotLoadedTrace);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovingTrace, this,
                &HXMarkToolbox::slotRemovingTrace);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalClearedTraces, this,
                &HXMarkToolbox::slotClearedTraces);
        for (int i = 0; i < traces_store->getTracesCount(); ++i)
            slotLoadedTrace(i);
    }
    connectWidgets();
    _l_units->setText(EnumPrinter::toString(EHXChartTargetUnits::MEGAHERTZ));
}

HXMarkToolbox::~HXMarkToolbox()
{
    unbindMark();
    unbindChartView();
}

void HXMarkToolbox::connectWidgets()
{
    const auto index_changed = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(_comb_mark_type, index_changed, this, &HXMarkToolbox::slotMarkTypeChanged);
    connect(_btn_configure, &QPushButton::released, this, &HXMarkToolbox::slotConfigurePressed);
    connect(_btn_remove, &QPushButton::released, this, &HXMarkToolbox::slotMarkRemovePressed);
    connect(_comb_select_series, index_changed, this, &HXMarkToolbox::slotUiChangedSelectMarkSeries);
    connect(_btn_mark, &QPushButton::released, this, &HXMarkToolbox::slotSelectMarkPressed);
    connect(_le_mark_pos, &QLineEdit::returnPressed, this, &HXMarkToolbox::slotEnteredNewMarkPos);
    connect(_cb_ref, &QCheckBox::stateChanged, this, &HXMarkToolbox::slotUiChangedModRef);
    connect(_cb_delta, &QCheckBox::stateChanged, this, &HXMarkToolbox::slotUiChangedModDelta);
    connect(_cb_chained, &QCheckBox::stateChanged, this, &HXMarkToolbox::slotUiChangedModChained);
    connect(_btn_color_default, &QPushButton::released, this, &HXMarkToolbox::slotPickDefaultColor);
    connect(_btn_color_selected, &QPushButton::released, this, &HXMarkToolbox::slotPickSelectedColor);
    connect(_btn_colors_reset, &QPushButton::released, this, &HXMarkToolbox::slotResetCustomColors);
}

ZHXMark* HXMarkToolbox::getMark() const
{
    return _mark;
}

ZHXChartView* HXMarkToolbox::getChartView() const
{
    return _chart_view;
}

void HXMarkToolbox::unbindChartView()
{
    _view_connections.disconnectAll();
}

void HXMarkToolbox::unbindMark()
{
    _mark_connections.disconnectAll();
}

void HXMarkToolbox::setChartView(ZHXChartView* chart_view)
{
    unbindChartView();
    _chart_view = chart_view;
    _marks_store = chart_view ? chart_view->getMarksStore() : nullptr;
    _marks_table = chart_view ? chart_view->getMarksTable() : nullptr;
    if (!chart_view || !_marks_store || !_marks_table) {
        _marks_store = nullptr;
        _marks_table = nullptr;
        return;
    }
    _view_connections << connect(chart_view, &ZHXChartView::signalChangedChartType, this,
                                 &HXMarkToolbox::slotChangedChartType);
    _view_connections << connect(chart_view, &ZHXChartView::signalAxesRangeChanged, this,
                                 &HXMarkToolbox::slotRangeUpdated);
    _view_connections << connect(chart_view, &ZHXChartView::signalConfigChangesApplied, this,
                                 &HXMarkToolbox::slotChartConfigChangesApplied);
    if (ZData::HX::DS::HXRangeSliced* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr)
        _view_connections << connect(range, &ZData::HX::DS::HXRangeSliced::signalUpdated, this,
                                     &HXMarkToolbox::slotRangeUpdated);
    ZHXMarksStore* store = _marks_store;
    _view_connections << connect(store, &ZHXMarksStore::signalSelectedMark, this,
                                 &HXMarkToolbox::slotSelectedMark);
    _view_connections << connect(store, &ZHXMarksStore::signalRemoving, this,
                                 &HXMarkToolbox::slotRemovingMark);
    _view_connections << connect(store, &ZHXMarksStore::signalNewRefMark, this,
                                 &HXMarkToolbox::slotNewRefMark);
    _view_connections << connect(store, &ZHXMarksStore::signalRemovedRefMark, this,
                                 &HXMarkToolbox::slotRemovedRefMark);
    _view_connections << connect(_marks_table.data(), &ZHXMarksTable::signalMarksUpdatedPos, this,
                                 &HXMarkToolbox::slotMarksUpdatedPos);
    _view_connections << connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang,
                                 this, &HXMarkToolbox::slotRetranslate);
    slotChangedChartType();
    slotRangeUpdated();
}

void HXMarkToolbox::setMark(ZHXMark* mark)
{
    unbindMark();
    _mark = mark;
    if (mark) {
        _mark_connections << connect(mark, &ZHXMark::signalUpdated, this, &HXMarkToolbox::slotMarkUpdated);
        _mark_connections << connect(mark, &ZHXMark::signalUpdatedSeriesIdx, this,
                                     &HXMarkToolbox::slotMarkUpdatedSeriesIdx);
        _mark_connections << connect(mark, &ZHXMark::signalChangedPos, this,
                                     &HXMarkToolbox::slotMarkChangedPos);
    }
    updateAll();
}

void HXMarkToolbox::resetPoolItem()
{
    unbindMark();
    _mark = nullptr;
    setChartView(nullptr);
    _marks_store = nullptr;
    _marks_table = nullptr;
    hide();
}

void HXMarkToolbox::updateUnits()
{
    if (_chart_view)
        _l_units->setText(EnumPrinter::toString(EHXChartTargetUnits(_chart_view->getTargetUnits())));
}

void HXMarkToolbox::updateAll()
{
    updateUnits();
    ZHXMark* mark = _mark;
    if (!mark)
        return;
    {
        const QSignalBlocker blocker(_comb_mark_type);
        const int row = _comb_mark_type->findData(int(mark->getType()));
        if (row >= 0)
            _comb_mark_type->setCurrentIndex(row);
    }
    updateSeriesCombo();
    setMarkSelected(mark->getState()->isSelected());
    _btn_mark->setText(mark->getName());
    setDeltaMode(mark->getState()->isDelta());
    updatePositionLimits();
    slotMarkChangedPos();
    updateFreqEnabled();
    updateColorButtons();
    {
        const QSignalBlocker blocker(_cb_chained);
        _cb_chained->setChecked(mark->isChained());
    }
    updateModButtons();
}

void HXMarkToolbox::updatePositionLimits()
{
    double bottom = 0.0;
    double top = 0.0;
    if (_chart_view)
        _chart_view->getXRange(bottom, top);
    setPositionLimits(bottom, top);
}

void HXMarkToolbox::updateModButtons()
{
    if (!_mark)
        return;
    const QSignalBlocker ref_blocker(_cb_ref);
    const QSignalBlocker delta_blocker(_cb_delta);
    const ZHXMarkState* state = _mark->getState();
    if (state->getModType() == ZHXMarkState::MOD_REF) {
        setCheckBox(_cb_ref, true, true);
        setCheckBox(_cb_delta, false, false);
    } else if (state->isDelta()) {
        setCheckBox(_cb_ref, false, false);
        setCheckBox(_cb_delta, true, true);
    } else {
        setCheckBox(_cb_ref, state->getRefMark() == nullptr, false);
        setCheckBox(_cb_delta, true, false);
    }
}

void HXMarkToolbox::setMarkSelected(bool selected)
{
    _is_selected = selected;
    setButtonColor(_btn_mark, _mark ? outlineColor(_mark->getState(), selected) : _base_color);
}

void HXMarkToolbox::updateSeriesCombo()
{
    if (_mark)
        setSeriesEntry(_mark->getSeriesIndex());
}

void HXMarkToolbox::updateFreqEnabled()
{
    if (_mark)
        _le_mark_pos->setEnabled(!ZHXMarkState::autoPlacedMarkTypes.contains(_mark->getType()));
}

void HXMarkToolbox::updateColorButtons()
{
    if (!_mark)
        return;
    setButtonColor(_btn_color_default, outlineColor(_mark->getState(), false));
    setButtonColor(_btn_color_selected, outlineColor(_mark->getState(), true));
}

void HXMarkToolbox::slotRetranslate()
{
    retranslateFixedTexts();
    updateUnits();
    for (int i = 0; i < _comb_mark_type->count(); ++i)
        _comb_mark_type->setItemText(
            i, EnumPrinter::toString(EHXMarkType(_comb_mark_type->itemData(i).toUInt())));
}

void HXMarkToolbox::slotLoadedTrace(int new_trace_data_index)
{
    ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    const ZData::HX::TrM::HXTraceData* trace =
        traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr;
    if (trace)
        appendSeriesEntry(trace->getName());
}

void HXMarkToolbox::slotRemovingTrace(int removing_trace_data_index)
{
    removeSeriesEntry(removing_trace_data_index);
}

void HXMarkToolbox::slotClearedTraces()
{
    resetSeriesEntries();
}

void HXMarkToolbox::slotRangeUpdated()
{
    updatePositionLimits();
}

void HXMarkToolbox::slotChangedChartType()
{
    if (!_chart_view)
        return;
    const QVector<EHXMarkType> types = ZChart::HX::ZHXChartConfig::getMarkTypes(_chart_view->getChartType());
    if (!types.isEmpty()) {
        // Without signals: the bound mark keeps its type; updateAll shows it.
        const QSignalBlocker blocker(_comb_mark_type);
        _comb_mark_type->clear();
        for (EHXMarkType type : types)
            _comb_mark_type->addItem(EnumPrinter::toString(type), int(type));
        _comb_mark_type->setCurrentIndex(0);
    }
    updatePositionLimits();
    updateAll();
}

void HXMarkToolbox::slotChartConfigChangesApplied()
{
    updatePositionLimits();
    if (_mark) {
        slotMarkChangedPos();
        updateFreqEnabled();
    }
    updateUnits();
}

void HXMarkToolbox::slotSelectedMark(ZHXMark* new_selected_mark)
{
    if (_mark)
        setMarkSelected(new_selected_mark && new_selected_mark->hasSameIndex(_mark));
}

void HXMarkToolbox::slotRemovingMark(int removing_mark_index)
{
    if (!_mark)
        return;
    if (removing_mark_index == int(_mark->getIndex()))
        hide();
    updateAll();
}

void HXMarkToolbox::slotMarkUpdated(ZHXMark*)
{
    updateAll();
}

void HXMarkToolbox::slotMarkUpdatedSeriesIdx(ZHXMark*)
{
    updateSeriesCombo();
}

void HXMarkToolbox::slotMarkChangedPos()
{
    const ZChart::HX::AHXMarkMove* move = _mark ? _mark->getMove() : nullptr;
    if (move)
        _le_mark_pos->setValue(_mode == 0 ? move->getValue() : move->getOffset(), 2);
}

void HXMarkToolbox::slotEnteredNewMarkPos()
{
    ZHXMark* mark = _mark;
    ZChart::HX::AHXMarkMove* move = mark ? mark->getMove() : nullptr;
    if (!move)
        return;
    // Return has written the text back inside the limits; the field refuses a text that is no number.
    const std::optional<double> parsed = _pos_validator->parse(_le_mark_pos->text());
    if (!parsed)
        return;
    const double value = *parsed;
    if (_mode == 0)
        move->moveToValue(value);
    else
        move->followRefMark(value);
    mark->emitChangedPos();
}

void HXMarkToolbox::slotMarkTypeChanged(int new_comb_index)
{
    if (!_mark || !_marks_store || new_comb_index < 0)
        return;
    _mark->setType(quint16(_comb_mark_type->itemData(new_comb_index).toUInt()));
    updateFreqEnabled();
}

void HXMarkToolbox::slotMarkRemovePressed()
{
    if (_marks_store && _mark)
        _marks_store->removeMark(_mark, true);
}

void HXMarkToolbox::slotUiChangedSelectMarkSeries(int new_index)
{
    if (_mark && new_index >= 0)
        _mark->setSeriesIndex(quint16(new_index), true);
}

void HXMarkToolbox::slotSelectMarkPressed()
{
    if (!_marks_store || !_chart_view)
        return;
    _chart_view->setFocus();
    _marks_store->selectMark(_mark);
}

void HXMarkToolbox::slotUiChangedModRef()
{
    if (!_mark || !_marks_store)
        return;
    _marks_store->setModRef(_mark, _cb_ref->isChecked());
    updateAll();
}

void HXMarkToolbox::slotNewRefMark(ZHXMark* new_ref_mark)
{
    if (!_mark)
        return;
    const bool own = new_ref_mark && new_ref_mark->hasSameIndex(_mark);
    _cb_ref->setEnabled(own);
    _cb_delta->setEnabled(!own);
}

void HXMarkToolbox::slotRemovedRefMark()
{
    if (!_mark)
        return;
    _cb_delta->setEnabled(true);
    _cb_ref->setEnabled(_mark->getState()->isPlain());
}

void HXMarkToolbox::slotUiChangedModDelta()
{
    if (!_mark || !_marks_store)
        return;
    const bool on = _cb_delta->isChecked();
    _cb_ref->setEnabled(!on && _mark->getState()->getRefMark() == nullptr);
    _marks_store->setModDelta(_mark, on);
    updateAll();
}

void HXMarkToolbox::slotUiChangedModChained()
{
    if (_mark && _marks_store)
        _marks_store->setChainedMode(_mark, _cb_chained->isChecked());
}

void HXMarkToolbox::slotMarksUpdatedPos()
{
    updateAll();
}

void HXMarkToolbox::pickColor(bool selected_role)
{
    ZHXMark* mark = _mark;
    if (!mark)
        return;
    ZHXMarkState* state = mark->getState();
    const QColor chosen = ColorPicker::pick(
        outlineColor(state, selected_role), this,
        qtTrId(selected_role ? "wb_marktoolbox_pick_color_selected" : "wb_marktoolbox_pick_color_default"));
    // The mark may have gone while the dialog was open.
    if (!chosen.isValid() || !_mark)
        return;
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

void HXMarkToolbox::slotPickDefaultColor()
{
    pickColor(false);
}

void HXMarkToolbox::slotPickSelectedColor()
{
    pickColor(true);
}

void HXMarkToolbox::slotResetCustomColors()
{
    if (!_mark)
        return;
    ZHXMarkState* state = _mark->getState();
    // The custom colours stay stored for the next pick.
    state->setUseCustomOutlineColors(false);
    setButtonColor(_btn_color_default, state->getDefaultOutlineColor());
    setButtonColor(_btn_color_selected, state->getSelectedOutlineColor());
    _mark->updateOutline();
}

} // namespace Ui::Components::HX
