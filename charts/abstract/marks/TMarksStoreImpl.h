/*
 * Defines the TMarksStore template: creating, selecting, removing and renumbering marks, their
 * reference and delta modes, chaining across views, following trace removal, and keeping settings.
 * Marks live in _marks with each position equal to its number; removeMark and renumber restore
 * that, and renumberDeltas gives the delta marks a sequence of their own. Chaining goes out
 * through the notification hub: setChainedMode only posts a record, and _chained_numbers changes
 * only in processNotification, so loadActiveConnections must have subscribed the store first.
 * loadActive then asks the other stores for their chained set. restoreSettings reads visibility
 * and precision, then rebuilds the marks from a copy of the loaded settings.
 */
#pragma once

// Definitions of TMarksStore: included by the mode's store source, which instantiates it.
#include "charts/abstract/ChartViewSettings.h"
#include "charts/abstract/config/ConfigSettings.h"
#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/TMarksStore.h"
#include "core/common/Utility.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/trm/ATracesStore.h"
#include <algorithm>

namespace ZChart::Marks {

template <class Derived, class MarkT> TMarksStore<Derived, MarkT>::~TMarksStore()
{
    // Unsubscribing comes before the marks are deleted, so processNotification cannot run on marks
    // that are being torn down.
    unsubscribeAll();
    deleteAllMarks();
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(self()->tag(), QtWarningMsg, QStringLiteral(">> ") + text);
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::logStep(const char* step, QtMsgType type) const
{
    // The step is logged under the mode's scope, as in "SCOPE::restoreMarks".
    ZCore::Utility::logStep(self()->tag(), (QByteArray(Derived::SCOPE) + "::" + step).constData(), type);
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::deleteAllMarks()
{
    std::vector<MarkT*> marks;
    // Swapping empties _marks, and _selected is cleared, before any mark is deleted, so nothing
    // reached from a mark's destructor finds the old pointers in the store.
    marks.swap(_marks);
    _marks.reserve(size_t(MAX_MARKS));
    _selected = nullptr;
    for (MarkT* mark : marks)
        delete mark;
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::createMark(double target_value, bool request_sync)
{
    if (isFull()) {
        logWarning(QStringLiteral("tried to create mark by target value [%1], but repo is full")
                       .arg(target_value, 0, 'f', 2));
        return;
    }
    // The new number is the current count. For example, marks 0..2 give number 3, which keeps the
    // numbers without gaps.
    const quint16 index = quint16(_marks.size());
    MarkT* mark = self()->makeMark();
    mark->setNumber(index);
    StateT* state = mark->getState();
    // Palette colours are applied only when the state does not use custom outline colours.
    if (!state->useCustomOutlineColors()) {
        state->setDefaultOutlineColor(Derived::paletteColor(index));
        state->setColor(Derived::paletteColor(index));
    }
    mark->setSeriesIdx(self()->newMarkSeriesIndex(), false);
    if (AMarkMove* move = mark->markMove()) {
        move->moveTo(target_value);
        // The move strategy shows the mark only while the store is visible and the point lies within the
        // axes.
        move->updateVisibility();
    }
    state->setFreqPrecision(_freq_precision);
    _marks.push_back(mark);
    // A mark's removal request goes through slotRequestingRemove, which defers the delete.
    QObject::connect(mark, &MarkT::signalRequestingRemove, this,
                     [this](MarkT* target) { slotRequestingRemove(target); });
    // All marks share one reference, so the new mark copies the first mark's reference; for the
    // very first mark this reads its own state.
    state->setRefMark(_marks.front()->getState()->getRefMark());
    // A number already chained in the mode makes the new mark chained; with request_sync it also
    // asks for its position to be synced.
    if (_chained_numbers.contains(index)) {
        mark->setChained(true);
        if (request_sync)
            mark->requestSyncPos();
    }
    emit self()->signalCreated(index);
    // The new mark always becomes selected, and takes the keyboard when visible.
    selectMark(mark);
    if (isFull())
        emit self()->signalBecameFull();
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::selectMark(MarkT* mark)
{
    if (!mark) {
        logWarning(QStringLiteral("tried to select empty mark"));
        return;
    }
    // The scene refuses a keyboard grab from a hidden item and drops the grab when it hides one.
    if (_selected) {
        _selected->setSelected(false);
        if (_selected->isVisible())
            _selected->ungrabKeyboard();
    }
    _selected = mark;
    mark->setSelected(true);
    emit self()->signalSelectedMark(mark);
    if (mark->isVisible())
        mark->grabKeyboard();
}

template <class Derived, class MarkT>
bool TMarksStore<Derived, MarkT>::selectMarkItem(QGraphicsObject* object)
{
    // qobject_cast rejects other graphics objects, and owns rejects marks of another store.
    auto* mark = qobject_cast<MarkT*>(object);
    if (!mark || !owns(mark))
        return false;
    if (mark != _selected)
        selectMark(mark);
    return true;
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::removeMark(MarkT* mark, bool renumber_rest)
{
    if (_marks.empty()) {
        logWarning(QStringLiteral("tried to remove mark from empty repo"));
        return;
    }
    if (!mark) {
        logWarning(QStringLiteral("tried to remove empty mark"));
        return;
    }
    const auto it = std::find(_marks.begin(), _marks.end(), mark);
    if (it == _marks.end())
        return;
    // The number is read before the erase and delete; the signal, the chain record and the next
    // selection all use it.
    const quint16 number = mark->getNumber();
    emit self()->signalRemoving(number);
    _marks.erase(it);
    if (_selected == mark)
        _selected = nullptr;
    // Removing the reference mark clears the reference on every remaining mark. When no marks
    // remain, nothing is reset.
    if (mark->getModType() == StateT::MOD_REF && !_marks.empty()) {
        for (MarkT* other : _marks)
            other->getState()->setRefMark(nullptr);
        emit self()->signalRemovedRefMark();
        mark->setModType(StateT::MOD_PLAIN);
    }
    // Unchains this number in every store of the mode.
    if (mark->isChained())
        postChainedMode(number, false);
    delete mark;
    if (_marks.empty()) {
        emit self()->signalBecameEmpty();
        return;
    }
    if (renumber_rest)
        renumber();
    // Selects the mark before the removed one. Removing number 3 selects position 2, and numbers 0
    // and 1 select position 0. A position past the end gives a null selection, which selectMark
    // only logs.
    const size_t next = number <= 1 ? 0 : size_t(number) - 1;
    selectMark(next < _marks.size() ? _marks[next] : nullptr);
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::slotRequestingRemove(MarkT* target_mark)
{
    if (_marks.empty()) {
        logWarning(QStringLiteral("requested removal of mark, but repo is empty"));
        return;
    }
    // The request comes from the mark's own key handler: deleting it there would pull the handler's object
    // away under it.
    const QPointer<MarkT> guard(target_mark);
    QMetaObject::invokeMethod(
        this,
        [this, guard]() {
            MarkT* mark = guard.data();
            // By the time the queued call runs the mark may be gone or already removed, so the
            // guard and the owns check skip it.
            if (mark && owns(mark))
                removeMark(mark, true);
        },
        Qt::QueuedConnection);
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::clear()
{
    deleteAllMarks();
    // Both signals are emitted even when the store already held no marks.
    emit self()->signalCleared();
    emit self()->signalBecameEmpty();
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::renumber()
{
    for (size_t i = 0; i < _marks.size(); ++i)
        _marks[i]->setNumber(quint16(i));
    renumberDeltas();
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::renumberDeltas()
{
    quint16 delta = 0;
    for (MarkT* mark : _marks)
        mark->setDeltaNumber(mark->getState()->isDelta() ? delta++ : quint16(0xFFFF));
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::setVisible(bool visible)
{
    // A repeated call with the same value changes nothing and emits nothing.
    if (visible == _is_visible)
        return;
    _is_visible = visible;
    for (MarkT* mark : _marks) {
        // A mark with a move strategy sets its visibility from the store flag and the axes; a mark
        // without one follows the flag directly.
        if (AMarkMove* move = mark->markMove())
            move->updateVisibility();
        else
            mark->setVisible(visible);
    }
    emit self()->signalVisibilityChanged(visible);
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::setModRef(MarkT* mark, bool on)
{
    if (_marks.empty() || !mark)
        return;
    for (MarkT* other : _marks)
        other->getState()->setRefMark(on ? mark : nullptr);
    if (on)
        emit self()->signalNewRefMark(mark);
    else
        emit self()->signalRemovedRefMark();
    mark->setModType(on ? StateT::MOD_REF : StateT::MOD_PLAIN);
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::setModDelta(MarkT* mark, bool on)
{
    if (_marks.empty() || !mark)
        return;
    mark->setModType(on ? StateT::MOD_DELTA : StateT::MOD_PLAIN);
    // Delta numbers are recomputed after every mode change, so they stay consecutive.
    renumberDeltas();
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::postChainedMode(quint16 index, bool chained)
{
    ZCore::MNotify::instance().notify(Topics::MARK_SET_CHAINED_MODE,
                                      ZCore::TSome::make(SetChainedMode{index, chained}));
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::setChainedMode(MarkT* mark, bool on)
{
    // Turning on an already chained number is ignored, while turning off always posts.
    if (!mark || (on && _chained_numbers.contains(mark->getNumber())))
        return;
    postChainedMode(mark->getNumber(), on);
    if (on)
        mark->notifyChainMove();
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::processNotification(const ZCore::NM::ZNotification& topic,
                                                      const ZCore::TSome& payload)
{
    // The modes share the topics: a payload of another mode's type is not ours.
    if (topic == Topics::MARK_SET_CHAINED_MODE) {
        // cast gives null for another mode's record type, so such records are ignored.
        const SetChainedMode* record = payload.cast<SetChainedMode>();
        if (!record)
            return;
        if (record->chained)
            _chained_numbers.insert(record->index);
        else
            _chained_numbers.remove(record->index);
        if constexpr (Derived::CHAINED_BY_INDEX) {
            // A removed mark has left the list already: the mark that took its place follows its number.
            if (record->index < _marks.size())
                _marks[record->index]->setChained(record->chained);
        } else {
            // Without index linking, the mark whose number matches follows the record.
            for (MarkT* mark : _marks) {
                if (mark->getNumber() == record->index)
                    mark->setChained(record->chained);
            }
        }
    } else if (topic == Topics::MARK_SYNC_CHAINED_LIST_REQUEST) {
        SyncChainedListRequest* record = payload.cast<SyncChainedListRequest>();
        if (!record)
            return;
        // The first store to see the request fills it with its chained set. When the handled
        // request then reaches its requester, the requester adopts that set; if the requester sees
        // it first, it keeps its own set.
        if (!record->handled) {
            record->handled = true;
            record->chained = _chained_numbers;
        } else if (record->requester == self()) {
            _chained_numbers = record->chained;
        }
    }
}

template <class Derived, class MarkT> bool TMarksStore<Derived, MarkT>::loadActive()
{
    if (!ASwitchable::loadActive())
        return false;
    // Asks the other stores for their chained set before applying it to this store's marks.
    ZCore::MNotify::instance().notify(
        Topics::MARK_SYNC_CHAINED_LIST_REQUEST,
        ZCore::TSome::make(SyncChainedListRequest{self(), false, QSet<quint16>()}));
    // Marks whose numbers are chained follow the chain and ask for a position sync.
    for (MarkT* mark : _marks) {
        if (_chained_numbers.contains(mark->getNumber())) {
            mark->setChained(true);
            mark->requestSyncPos();
        }
    }
    return true;
}

template <class Derived, class MarkT> bool TMarksStore<Derived, MarkT>::unloadActive()
{
    if (!ASwitchable::unloadActive())
        return false;
    // An inactive store keeps no chained numbers and no chained marks; loadActive rebuilds both.
    _chained_numbers.clear();
    for (MarkT* mark : _marks)
        mark->setChained(false);
    return true;
}

template <class Derived, class MarkT> bool TMarksStore<Derived, MarkT>::loadActiveConnections()
{
    logStep("loadActiveConnections", QtDebugMsg);
    auto& hub = ZCore::MNotify::instance();
    hub.subscribe(Topics::MARK_SYNC_CHAINED_LIST_REQUEST, this);
    hub.subscribe(Topics::MARK_SET_CHAINED_MODE, this);
    // The old view connection is dropped before reconnecting, so each view notice reaches the
    // store once.
    QObject::disconnect(_view_removing_connection);
    _view_removing_connection = self()->connectViewRemovingTrace();
    // Kept across deactivation: an inactive store still follows removed and cleared traces. Unique, so an
    // activation after a deactivation handles each removal once.
    if (ZData::Abstract::ATracesStore* traces_store = self()->tracesStore()) {
        if (_traces_store != traces_store) {
            if (_traces_store)
                QObject::disconnect(_traces_store, nullptr, this, nullptr);
            _traces_store = traces_store;
            QObject::connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovedTrace, this,
                             [this](int index) { slotRemovedTrace(index); });
            QObject::connect(traces_store, &ZData::Abstract::ATracesStore::signalClearingTraces, this,
                             [this]() { slotClearingTraces(); });
            self()->connectModeTraces(traces_store);
        }
    }
    return true;
}

template <class Derived, class MarkT> bool TMarksStore<Derived, MarkT>::unloadActiveConnections()
{
    logStep("unloadActiveConnections", QtDebugMsg);
    unsubscribeAll();
    QObject::disconnect(_view_removing_connection);
    _view_removing_connection = QMetaObject::Connection();
    return true;
}

template <class Derived, class MarkT>
template <typename Pick>
void TMarksStore<Derived, MarkT>::removeMarksWhere(Pick pick)
{
    // When nothing is picked, no signals are blocked and no renumbering happens.
    if (std::none_of(_marks.begin(), _marks.end(), pick))
        return;
    // Each remaining mark's signals stay blocked while the removals run.
    for (MarkT* mark : _marks)
        mark->blockSignals(true);
    // Walking from the end keeps each erase from shifting the positions still to be visited.
    for (size_t i = _marks.size(); i-- > 0;) {
        if (i < _marks.size() && pick(_marks[i]))
            removeMark(_marks[i], false);
    }
    for (MarkT* mark : _marks)
        mark->blockSignals(false);
    renumber();
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::slotRemovingChartTrace(int removing_trace_data_index)
{
    // Series 0 holds the live marks, and trace data index n maps to series n + 1. For example,
    // trace 2 maps to series 3.
    const int series_idx = removing_trace_data_index + 1;
    removeMarksWhere([series_idx](const MarkT* mark) { return int(mark->getSeriesIndex()) == series_idx; });
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::slotClearingTraces()
{
    // Every mark that is not on the live series 0 is removed.
    removeMarksWhere([](const MarkT* mark) { return mark->getSeriesIndex() != 0; });
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::slotRemovedTrace(int removing_trace_data_index)
{
    if (removing_trace_data_index < 0)
        return;
    // While the view is switched off its removal notice does not reach the store: the marks of the
    // removed trace go here, never onto a neighbouring trace.
    const int removed_series = removing_trace_data_index + 1;
    removeMarksWhere(
        [removed_series](const MarkT* mark) { return int(mark->getSeriesIndex()) == removed_series; });
    // Marks on later series move down one. For example, when trace 1 (series 2) is removed, series
    // 3 becomes 2.
    for (MarkT* mark : _marks) {
        const quint16 series_idx = mark->getSeriesIndex();
        if (int(series_idx) > removed_series)
            mark->setSeriesIdx(quint16(series_idx - 1), false);
    }
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::generateDefaultSettings(ZCore::ZSettings* settings)
{
    logStep("generateDefaultSettings");
    if (!settings)
        return;
    settings->setValue(StoreKeys::VISIBLE, true);
    settings->setNote(StoreKeys::PRECISION, StoreKeys::NOTE_PRECISION);
    settings->setValue(StoreKeys::PRECISION, StoreKeys::DEFAULT_PRECISION);
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::saveSettings(ZCore::ZSettings* settings)
{
    logStep("saveSettings");
    if (!settings)
        return;
    settings->setValue(StoreKeys::VISIBLE, _is_visible);
    settings->setNote(StoreKeys::PRECISION, StoreKeys::NOTE_PRECISION);
    settings->setValue(StoreKeys::PRECISION, _freq_precision);
    // The array is removed before writing, so a shorter list leaves no old entries behind.
    settings->remove(StoreKeys::MARKS);
    settings->beginWriteArray(StoreKeys::MARKS);
    for (size_t i = 0; i < _marks.size(); ++i) {
        settings->setArrayIndex(int(i));
        _marks[i]->saveSettings(settings);
    }
    settings->endArray();
}

template <class Derived, class MarkT>
void TMarksStore<Derived, MarkT>::restoreSettings(ZCore::ZSettings* settings)
{
    logStep("restoreSettings");
    if (!settings)
        return;
    _is_visible = Config::readKey<bool>(settings, StoreKeys::VISIBLE, true);
    // Emitted even when the value is unchanged, unlike setVisible.
    emit self()->signalVisibilityChanged(_is_visible);
    quint64 precision = StoreKeys::DEFAULT_PRECISION;
    // A value that does not read as unsigned up to 0xFFFF falls back to the default. Only the low
    // byte is kept, so 300 becomes 44.
    if (!Abstract::readUnsigned(settings->value(StoreKeys::PRECISION), 0xFFFF, precision))
        precision = StoreKeys::DEFAULT_PRECISION;
    _freq_precision = quint8(precision & 0xFF);
    restoreMarks();
}

template <class Derived, class MarkT> void TMarksStore<Derived, MarkT>::restoreMarks()
{
    logStep("restoreMarks");
    ZCore::ZSettings copy;
    // The rebuild works on a copy of the loaded settings; when none are loaded, the current marks
    // stay.
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logWarning(QStringLiteral("no settings loaded"));
        return;
    }
    {
        // The marks array is read inside TChartSettingsScope for this view's chart arrangement, or
        // -1 without a view.
        const Abstract::TChartSettingsScope scope(copy, _chart_view ? _chart_view->getChartArrange() : -1);
        const int items = copy.beginReadArray(StoreKeys::MARKS);
        // Existing marks go first, so the restored list replaces them rather than adding to them.
        clear();
        for (int i = 0; i < items; ++i) {
            if (isFull()) {
                // Logs that the store is full; the items left have no mark to go to.
                createMark(0.0, false);
                break;
            }
            // Marks are created at 0.0 without a sync request; restoreSettings then loads their
            // stored state.
            createMark(0.0, false);
            MarkT* mark = _marks.back();
            // Signals stay blocked until every mark and the reference are restored.
            mark->blockSignals(true);
            copy.setArrayIndex(i);
            mark->restoreSettings(&copy);
            // The store's precision overrides any precision stored with the mark.
            mark->getState()->setFreqPrecision(_freq_precision);
            const quint16 index = mark->getNumber();
            // Only marks with vector keys restore chaining, and a number already chained is not
            // posted again.
            if (mark->hasVectorKeys() && Config::readKey<bool>(&copy, StoreKeys::IS_CHAINED, false) &&
                !_chained_numbers.contains(index)) {
                postChainedMode(index, true);
                mark->notifyChainMove();
            }
        }
        copy.endArray();
    }
    // The first restored mark in reference mode becomes the reference of all marks.
    const auto ref = std::find_if(_marks.begin(), _marks.end(),
                                  [](const MarkT* mark) { return mark->getModType() == StateT::MOD_REF; });
    if (ref != _marks.end()) {
        for (MarkT* mark : _marks)
            mark->getState()->setRefMark(*ref);
        emit self()->signalNewRefMark(*ref);
        (*ref)->setModType(StateT::MOD_REF);
    }
    renumberDeltas();
    for (MarkT* mark : _marks)
        mark->blockSignals(false);
}

} // namespace ZChart::Marks
