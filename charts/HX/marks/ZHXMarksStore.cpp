#include "charts/HX/marks/ZHXMarksStore.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/config/HXConfigSettings.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"

#include <QPointer>
#include <algorithm>
#include <array>

namespace ZChart::HX {

namespace {

const QString KEY_VISIBLE = QStringLiteral("marks_visible");
const QString KEY_PRECISION = QStringLiteral("marks_freq_decimal_precision");
const QString NOTE_PRECISION =
    QStringLiteral("Amount of digits after decimal point of frequency in marks table");
const QString KEY_MARKS = QStringLiteral("Marks");
const QString KEY_STORE_IS_CHAINED = QStringLiteral("is_chained");
constexpr quint8 DEFAULT_PRECISION = 2;

constexpr std::array<std::array<int, 3>, ZHXMarksStore::MAX_MARKS> PALETTE{{{0, 153, 255},
                                                                            {0, 200, 70},
                                                                            {255, 165, 0},
                                                                            {170, 70, 255},
                                                                            {255, 120, 220},
                                                                            {80, 220, 220},
                                                                            {220, 200, 40},
                                                                            {168, 199, 26},
                                                                            {40, 160, 120},
                                                                            {200, 141, 134}}};

} // namespace

ZHXMarksStore::ZHXMarksStore(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_tr = PresetServices::traces();
    Z_ASSERT((_hx_tr) != nullptr);
    _marks.reserve(size_t(MAX_MARKS));
}

ZHXMarksStore::~ZHXMarksStore()
{
    unsubscribeAll();
    deleteAllMarks();
}

QString ZHXMarksStore::tag() const
{
    return QStringLiteral("ZHXMarksStore");
}

QColor ZHXMarksStore::paletteColor(int index)
{
    if (index < 0 || index >= MAX_MARKS)
        return QColor();
    const auto& rgb = PALETTE[size_t(index)];
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

void ZHXMarksStore::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> ") + text);
}

void ZHXMarksStore::deleteAllMarks()
{
    std::vector<ZHXMark*> marks;
    marks.swap(_marks);
    _marks.reserve(size_t(MAX_MARKS));
    _selected = nullptr;
    for (ZHXMark* mark : marks)
        delete mark;
}

void ZHXMarksStore::createMark(double target_value, bool request_sync)
{
    if (isFull()) {
        logWarning(QStringLiteral("tried to create mark by target value [%1], but repo is full")
                       .arg(target_value, 0, 'f', 2));
        return;
    }
    const quint16 index = quint16(_marks.size());
    auto* mark = new ZHXMark(_chart_view);
    mark->setIndex(index);
    ZHXMarkState* state = mark->getState();
    if (index < MAX_MARKS && !state->useCustomOutlineColors()) {
        state->setDefaultOutlineColor(paletteColor(index));
        state->setColor(paletteColor(index));
    }
    mark->setSeriesIndex(_chart_view ? _chart_view->getMarksSeriesIndex() : 0, false);
    if (AHXMarkMove* move = mark->getMove()) {
        move->moveToValue(target_value);
        // The move strategy shows the mark only while the store is visible and the point lies within the
        // axes.
        move->updateVisibility();
    }
    state->setFreqPrecision(_freq_precision);
    _marks.push_back(mark);
    connect(mark, &ZHXMark::signalRequestingRemove, this, &ZHXMarksStore::slotRequestingRemove);
    state->setRefMark(_marks.front()->getState()->getRefMark());
    if (_chained.contains(index)) {
        mark->setChained(true);
        if (request_sync)
            mark->requestSyncPos();
    }
    emit signalCreated(index);
    selectMark(mark);
    if (isFull())
        emit signalBecameFull();
}

void ZHXMarksStore::selectMark(ZHXMark* mark)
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
    emit signalSelectedMark(mark);
    if (mark->isVisible())
        mark->grabKeyboard();
}

void ZHXMarksStore::removeMark(ZHXMark* mark, bool renumber)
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
    const quint16 number = mark->getIndex();
    emit signalRemoving(number);
    _marks.erase(it);
    if (_selected == mark)
        _selected = nullptr;
    if (mark->getModType() == ZHXMarkState::MOD_REF && !_marks.empty()) {
        for (ZHXMark* other : _marks)
            other->getState()->setRefMark(nullptr);
        emit signalRemovedRefMark();
        mark->setModType(ZHXMarkState::MOD_PLAIN);
    }
    if (mark->isChained())
        postChainedMode(number, false);
    delete mark;
    if (_marks.empty()) {
        emit signalBecameEmpty();
        return;
    }
    if (renumber) {
        for (size_t i = 0; i < _marks.size(); ++i)
            _marks[i]->setIndex(quint16(i));
        renumberDeltas();
    }
    const size_t next = number <= 1 ? 0 : size_t(number) - 1;
    selectMark(next < _marks.size() ? _marks[next] : nullptr);
}

void ZHXMarksStore::slotRequestingRemove(ZHXMark* target_mark)
{
    if (_marks.empty()) {
        logWarning(QStringLiteral("requested removal of mark, but repo is empty"));
        return;
    }
    // The request comes from the mark's own key handler: deleting it there would pull the handler's object
    // away under it.
    const QPointer<ZHXMark> guard(target_mark);
    QMetaObject::invokeMethod(
        this,
        [this, guard]() {
            ZHXMark* mark = guard.data();
            if (mark && std::find(_marks.begin(), _marks.end(), mark) != _marks.end())
                removeMark(mark, true);
        },
        Qt::QueuedConnection);
}

void ZHXMarksStore::clear()
{
    deleteAllMarks();
    emit signalCleared();
    emit signalBecameEmpty();
}

void ZHXMarksStore::renumberDeltas()
{
    quint16 delta = 0;
    for (ZHXMark* mark : _marks) {
        if (mark->getState()->isDelta())
            mark->setDeltaIndex(delta++);
        else
            mark->setDeltaIndex(0xFFFF);
    }
}

void ZHXMarksStore::setVisible(bool visible)
{
    if (visible == _is_visible)
        return;
    _is_visible = visible;
    for (ZHXMark* mark : _marks) {
        if (AHXMarkMove* move = mark->getMove())
            move->updateVisibility();
        else
            mark->setVisible(visible);
    }
    emit signalVisibilityChanged(visible);
}

void ZHXMarksStore::setModRef(ZHXMark* mark, bool on)
{
    if (_marks.empty() || !mark)
        return;
    for (ZHXMark* other : _marks)
        other->getState()->setRefMark(on ? mark : nullptr);
    if (on)
        emit signalNewRefMark(mark);
    else
        emit signalRemovedRefMark();
    mark->setModType(on ? ZHXMarkState::MOD_REF : ZHXMarkState::MOD_PLAIN);
}

void ZHXMarksStore::setModDelta(ZHXMark* mark, bool on)
{
    if (_marks.empty() || !mark)
        return;
    mark->setModType(on ? ZHXMarkState::MOD_DELTA : ZHXMarkState::MOD_PLAIN);
    renumberDeltas();
}

void ZHXMarksStore::postChainedMode(quint16 index, bool chained)
{
    ZCore::MNotify::instance().notify(Ntf::MARK_SET_CHAINED_MODE,
                                      ZCore::TSome::make(Ntf::MarkSetChainedMode{index, chained}));
}

void ZHXMarksStore::setChainedMode(ZHXMark* mark, bool on)
{
    if (!mark || (on && _chained.contains(mark->getIndex())))
        return;
    postChainedMode(mark->getIndex(), on);
    if (on)
        mark->notifyChainMove();
}

void ZHXMarksStore::processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload)
{
    if (topic == Ntf::MARK_SET_CHAINED_MODE) {
        const Ntf::MarkSetChainedMode* record = payload.cast<Ntf::MarkSetChainedMode>();
        if (!record)
            return;
        if (record->chained)
            _chained.insert(record->index);
        else
            _chained.remove(record->index);
        for (ZHXMark* mark : _marks) {
            if (mark->getIndex() == record->index)
                mark->setChained(record->chained);
        }
    } else if (topic == Ntf::MARK_SYNC_CHAINED_LIST_REQUEST) {
        Ntf::MarkSyncChainedListRequest* record = payload.cast<Ntf::MarkSyncChainedListRequest>();
        if (!record)
            return;
        if (!record->handled) {
            record->handled = true;
            record->chained = _chained;
        } else if (record->requester == this) {
            _chained = record->chained;
        }
    }
}

bool ZHXMarksStore::loadActive()
{
    if (!ASwitchable::loadActive())
        return false;
    ZCore::MNotify::instance().notify(
        Ntf::MARK_SYNC_CHAINED_LIST_REQUEST,
        ZCore::TSome::make(Ntf::MarkSyncChainedListRequest{this, false, QSet<quint16>()}));
    for (ZHXMark* mark : _marks) {
        if (_chained.contains(mark->getIndex())) {
            mark->setChained(true);
            mark->requestSyncPos();
        }
    }
    return true;
}

bool ZHXMarksStore::unloadActive()
{
    if (!ASwitchable::unloadActive())
        return false;
    _chained.clear();
    for (ZHXMark* mark : _marks)
        mark->setChained(false);
    return true;
}

bool ZHXMarksStore::loadActiveConnections()
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::loadActiveConnections");
    auto& hub = ZCore::MNotify::instance();
    hub.subscribe(Ntf::MARK_SYNC_CHAINED_LIST_REQUEST, this);
    hub.subscribe(Ntf::MARK_SET_CHAINED_MODE, this);
    QObject::disconnect(_view_removing_connection);
    if (_chart_view)
        _view_removing_connection = connect(_chart_view, &ZHXChartView::signalRemovingTrace, this,
                                            &ZHXMarksStore::slotRemovingChartTrace);
    // Kept across deactivation: an inactive store still follows removed and cleared traces. Unique, so an
    // activation after a deactivation handles each removal once.
    if (ZData::HX::TrM::HXTracesStore* traces_store = _hx_tr ? _hx_tr->getTracesStore() : nullptr) {
        connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovedTrace, this,
                &ZHXMarksStore::slotRemovedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalClearingTraces, this,
                &ZHXMarksStore::slotClearingTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZHXMarksStore::unloadActiveConnections()
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::unloadActiveConnections");
    unsubscribeAll();
    QObject::disconnect(_view_removing_connection);
    _view_removing_connection = QMetaObject::Connection();
    return true;
}

template <typename Pick> void ZHXMarksStore::removeMarksWhere(Pick pick)
{
    if (std::none_of(_marks.begin(), _marks.end(), pick))
        return;
    for (ZHXMark* mark : _marks)
        mark->blockSignals(true);
    for (size_t i = _marks.size(); i-- > 0;) {
        if (i < _marks.size() && pick(_marks[i]))
            removeMark(_marks[i], false);
    }
    for (ZHXMark* mark : _marks)
        mark->blockSignals(false);
    for (size_t i = 0; i < _marks.size(); ++i)
        _marks[i]->setIndex(quint16(i));
    renumberDeltas();
}

void ZHXMarksStore::slotRemovingChartTrace(int removing_trace_data_index)
{
    const int series_idx = removing_trace_data_index + 1;
    removeMarksWhere([series_idx](const ZHXMark* mark) { return int(mark->getSeriesIndex()) == series_idx; });
}

void ZHXMarksStore::slotClearingTraces()
{
    removeMarksWhere([](const ZHXMark* mark) { return mark->getSeriesIndex() != 0; });
}

void ZHXMarksStore::slotRemovedTrace(int removing_trace_data_index)
{
    if (removing_trace_data_index < 0)
        return;
    // While the view is switched off its removal notice does not reach the store: the marks of the
    // removed trace go here, never onto a neighbouring trace.
    const int removed_series = removing_trace_data_index + 1;
    removeMarksWhere(
        [removed_series](const ZHXMark* mark) { return int(mark->getSeriesIndex()) == removed_series; });
    for (ZHXMark* mark : _marks) {
        const quint16 series_idx = mark->getSeriesIndex();
        if (int(series_idx) > removed_series)
            mark->setSeriesIndex(quint16(series_idx - 1), false);
    }
}

void ZHXMarksStore::generateDefaultSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::generateDefaultSettings", QtInfoMsg);
    if (!settings)
        return;
    settings->setValue(KEY_VISIBLE, true);
    settings->setNote(KEY_PRECISION, NOTE_PRECISION);
    settings->setValue(KEY_PRECISION, DEFAULT_PRECISION);
}

void ZHXMarksStore::saveSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::saveSettings", QtInfoMsg);
    if (!settings)
        return;
    settings->setValue(KEY_VISIBLE, _is_visible);
    settings->setNote(KEY_PRECISION, NOTE_PRECISION);
    settings->setValue(KEY_PRECISION, _freq_precision);
    settings->remove(KEY_MARKS);
    settings->beginWriteArray(KEY_MARKS);
    for (size_t i = 0; i < _marks.size(); ++i) {
        settings->setArrayIndex(int(i));
        _marks[i]->saveSettings(settings);
    }
    settings->endArray();
}

void ZHXMarksStore::restoreSettings(ZCore::ZSettings* settings)
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::restoreSettings", QtInfoMsg);
    if (!settings)
        return;
    _is_visible = Config::readKey<bool>(settings, KEY_VISIBLE, true);
    emit signalVisibilityChanged(_is_visible);
    quint64 precision = DEFAULT_PRECISION;
    if (!Abstract::readUnsigned(settings->value(KEY_PRECISION), 0xFFFF, precision))
        precision = DEFAULT_PRECISION;
    _freq_precision = quint8(precision & 0xFF);
    restoreMarks();
}

void ZHXMarksStore::restoreMarks()
{
    ZCore::Utility::logStep(tag(), "ZChart::HX::ZHXMarksStore::restoreMarks", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logWarning(QStringLiteral("no settings loaded"));
        return;
    }
    {
        const Abstract::TChartSettingsScope scope(copy, _chart_view ? _chart_view->getChartArrange() : -1);
        const int items = copy.beginReadArray(KEY_MARKS);
        clear();
        for (int i = 0; i < items; ++i) {
            if (isFull()) {
                // Logs that the store is full; the items left have no mark to go to.
                createMark(0.0, false);
                break;
            }
            createMark(0.0, false);
            ZHXMark* mark = _marks.back();
            mark->blockSignals(true);
            copy.setArrayIndex(i);
            mark->restoreSettings(&copy);
            mark->getState()->setFreqPrecision(_freq_precision);
            const quint16 index = mark->getIndex();
            if (Config::readKey<bool>(&copy, KEY_STORE_IS_CHAINED, false) && !_chained.contains(index)) {
                postChainedMode(index, true);
                mark->notifyChainMove();
            }
        }
        copy.endArray();
    }
    const auto ref = std::find_if(_marks.begin(), _marks.end(),
                                  [](const ZHXMark* mark) { return mark->getModType() == 0; });
    if (ref != _marks.end()) {
        for (ZHXMark* mark : _marks)
            mark->getState()->setRefMark(*ref);
        emit signalNewRefMark(*ref);
        (*ref)->setModType(ZHXMarkState::MOD_REF);
    }
    renumberDeltas();
    for (ZHXMark* mark : _marks)
        mark->blockSignals(false);
}

} // namespace ZChart::HX
