/*
 * A chart mark drawn as a graphics item. It keeps its data in a state object, reaches its view and
 * chart through a host, and delegates work to three strategy objects: one moves it, one computes
 * its value text and one supplies its data source. The move and process strategies depend on
 * whether the host shows a DTF chart. The constructor leaves them empty and finishConstruction
 * builds them. Keyboard and mouse input move the mark through the move strategy and then announce
 * the new position. Chained marks with the same number follow each other over the notification
 * hub. saveSettings and restoreSettings persist the position, type, mode, series and outline
 * colours under keys in the group the caller has open.
 */
#include "charts/abstract/marks/AMark.h"

#include "charts/abstract/AChartView.h"

#include "charts/abstract/config/ConfigSettings.h"
#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/AMarkProcess.h"
#include "charts/abstract/marks/AMarkSource.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "charts/abstract/marks/MarkLabel.h"
#include "charts/abstract/marks/MarkState.h"
#include "charts/abstract/marks/MarkTopics.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainterPath>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>

namespace ZChart::Marks {

namespace {

using Config::readKey;

const QString KEY_FREQ = QStringLiteral("freq");
const QString KEY_DTF = QStringLiteral("dtf");
const QString KEY_TYPE = QStringLiteral("type");
const QString KEY_MOD_TYPE = QStringLiteral("mod_type");
const QString KEY_IS_CHAINED = QStringLiteral("is_chained");
const QString KEY_SERIES_INDEX = QStringLiteral("series_index");
const QString KEY_USE_CUSTOM = QStringLiteral("use_custom_outline_colors");
const QString KEY_CUSTOM_DEFAULT = QStringLiteral("custom_default_outline_color");
const QString KEY_CUSTOM_SELECTED = QStringLiteral("custom_selected_outline_color");
// The application-wide outline colours are read from this group; per-mark keys are written
// wherever the caller's group points.
const QString GROUP_MARKS = QStringLiteral("Marks");
const QString KEY_DEFAULT_OUTLINE = QStringLiteral("default_outline_color");
const QString KEY_SELECTED_OUTLINE = QStringLiteral("selected_outline_color");

// A valid colour from a non-empty text; the old colour otherwise.
QColor colorFrom(const QString& text, const QColor& fallback)
{
    // An empty text or an unparsable colour name keeps the old colour.
    if (text.isEmpty())
        return fallback;
    const QColor color(text);
    return color.isValid() ? color : fallback;
}

} // namespace

AMark::AMark(std::unique_ptr<IMarkHost> host, StateFactory make_state)
    : _host(std::move(host)), _state(make_state(this))
{
    // The default outline colours are in the state before anything paints.
    loadOutlineColors();
    QGraphicsView* view = _host ? _host->markView() : nullptr;
    // Without a host the parent becomes null and the item joins no scene.
    QObject::setParent(view);
    setZValue(_state->getDefaultZ());
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(true);
    if (view && view->scene())
        view->scene()->addItem(this);
    // The font is read once here; setText measures the label with it.
    _font = labelFont();
}

void AMark::finishConstruction()
{
    // Building the strategies here rather than in the constructor leaves _move and _process empty
    // until this call.
    rebuildStrategies();
    updateCursor();
    // A settings restore reloads the shared outline colours and repaints with them.
    connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        loadOutlineColors();
        updateOutline();
    });
}

AMark::~AMark()
{
    // Drops every hub subscription, including the chain topics added by setChained.
    unsubscribeAll();
}

QString AMark::markTag(const QString& name) const
{
    // Without a host the corner is -1. The tag holds the name, the corner's name and the mark's
    // number.
    const qint32 corner = _host ? _host->chartArrange() : -1;
    return QStringLiteral("%1 [ %2 ][ %3 ]")
        .arg(name, EnumPrinter::toString(ZCommon::EChartArrangeCorners(corner)))
        .arg(qint16(_state->getIndex()));
}

void AMark::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> ") + text);
}

const QPointF& AMark::getPoint() const
{
    return _state->getPoint();
}

quint16 AMark::getNumber() const
{
    return _state->getIndex();
}

quint16 AMark::getType() const
{
    return _state->getType();
}

quint16 AMark::getModType() const
{
    return _state->getModType();
}

quint16 AMark::getSeriesIndex() const
{
    return _state->getSeriesIndex();
}

bool AMark::isChained() const
{
    return _state->isChained();
}

bool AMark::hasSameNumber(const AMark* other) const
{
    return other && other->getNumber() == getNumber();
}

QString AMark::getValueText() const
{
    // Before the strategies exist the value text is empty.
    if (!_process)
        return QString();
    return _state->isDelta() ? _process->deltaText() : _process->valueText();
}

void AMark::setNumber(quint16 number)
{
    _state->setIndex(number);
    updateLabel();
    emitUpdated();
}

void AMark::setDeltaNumber(quint16 number)
{
    _state->setDeltaIndex(number);
    updateLabel();
    emitUpdated();
}

void AMark::setModType(quint16 mod_type)
{
    _state->setModType(mod_type);
    updateLabel();
    emitUpdated();
}

void AMark::setType(quint16 type)
{
    // The strategies are rebuilt so that they follow the new type.
    _state->setType(type);
    rebuildStrategies();
    updateCursor();
    emitUpdated();
}

void AMark::setSelected(bool selected)
{
    // Re-applying the same selection would refocus and repaint for nothing.
    if (selected == _state->isSelected())
        return;
    _state->setIsSelected(selected);
    setZValue(selected ? _state->getSelectedZ() : _state->getDefaultZ());
    updateOutline();
}

void AMark::setSeriesIdx(quint16 series_idx, bool emit_updated)
{
    // An invalid index is logged and leaves the current source and position untouched.
    if (!_host || !_host->isSeriesIndexValid(series_idx)) {
        logWarning(QStringLiteral("failed to set series idx: %1").arg(series_idx));
        return;
    }
    // The frequency is taken before the switch so that the mark can be placed at the same
    // frequency on the new series.
    const double freq_mhz = _state->getFreq().mhz();
    _state->setSeriesIndex(series_idx);
    // The old source is released before the new one is made, so the two never exist at once.
    _source.reset();
    _source = makeSource(series_idx);
    placeOnNewSource(freq_mhz);
    emitUpdatedSeriesIdx();
    if (emit_updated)
        emitUpdated();
}

void AMark::setChained(bool chained)
{
    _state->setIsChained(chained);
    auto& hub = ZCore::MNotify::instance();
    // Only chained marks listen for chain moves and sync requests; unchaining drops all of this
    // mark's subscriptions.
    if (chained) {
        hub.subscribe(Topics::MARK_CHAIN_MOVE, this);
        hub.subscribe(Topics::MARK_SYNC_POS_REQUEST, this);
    } else {
        hub.unsubscribeAll(this);
    }
}

void AMark::placeAt(const QPointF& point)
{
    // The point is stored even when the chart or series is missing; only the scene position then
    // stays as it was.
    _state->setPoint(point);
    QtCharts::QChart* target_chart = _host ? _host->markChart() : nullptr;
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _host ? _host->markMainSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (target_chart && main_series)
        setPos(target_chart->mapToScene(target_chart->mapToPosition(point, main_series)));
}

void AMark::setText(const QString& text)
{
    // Qt needs prepareGeometryChange before the bounding rectangle, which depends on _label_rect,
    // changes.
    prepareGeometryChange();
    _label = text;
    _label_rect = labelRect(_font, _label);
    update();
}

void AMark::updateOutline()
{
    // A custom colour replaces the default only when it is valid, so one invalid custom colour
    // still falls back to the stored one.
    QColor unselected = _state->getDefaultOutlineColor();
    QColor selected = _state->getSelectedOutlineColor();
    if (_state->useCustomOutlineColors()) {
        if (_state->getCustomDefaultOutlineColor().isValid())
            unselected = _state->getCustomDefaultOutlineColor();
        if (_state->getCustomSelectedOutlineColor().isValid())
            selected = _state->getCustomSelectedOutlineColor();
    }
    _state->setColor(unselected);
    // A selected mark also takes focus so that its key presses reach keyPressEvent.
    if (_state->isSelected()) {
        _state->setColor(selected);
        setFocus(Qt::MouseFocusReason);
    }
    update();
}

void AMark::updateLabel()
{
    switch (_state->getModType()) {
    case MarkState::MOD_PLAIN:
        // The index is zero-based and the label one-based: index 0 shows as "M1".
        setText(QStringLiteral("M%1").arg(int(_state->getIndex()) + 1));
        break;
    case MarkState::MOD_REF:
        setText(QStringLiteral("R"));
        break;
    case MarkState::MOD_DELTA:
        setText(QStringLiteral("D%1").arg(int(_state->getDeltaIndex()) + 1));
        break;
    default:
        Z_ASSERT(false);
        break;
    }
}

void AMark::updateCursor()
{
    if (!_host)
        return;
    // An unmovable mark shows no cursor. Circular charts move the mark in two dimensions and
    // others only horizontally.
    if (!_state->isMovable())
        unsetCursor();
    else
        setCursor(_host->isCircularChart() ? Qt::SizeAllCursor : Qt::SizeHorCursor);
}

void AMark::rebuildStrategies()
{
    // The old strategies are released before the new ones are made.
    _move.reset();
    _process.reset();
    const bool dtf = _host && _host->isDTFChart();
    _move = makeMove(dtf);
    _process = makeProcess(dtf);
}

void AMark::loadOutlineColors()
{
    // Reads a copy of the application settings; if copying fails the colours stay as they are.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy))
        return;
    copy.beginGroup(GROUP_MARKS);
    _state->setDefaultOutlineColor(
        colorFrom(readKey(&copy, KEY_DEFAULT_OUTLINE, QString()), _state->getDefaultOutlineColor()));
    _state->setSelectedOutlineColor(
        colorFrom(readKey(&copy, KEY_SELECTED_OUTLINE, QString()), _state->getSelectedOutlineColor()));
    copy.endGroup();
}

void AMark::notifyChangedPos()
{
    emit signalChangedPos();
    notifyChainMove();
}

void AMark::notifyChainMove()
{
    if (!_state->isChained() || !_host || !_move)
        return;
    // The position goes out as a ratio along the axis, so marks on charts with other axes can map
    // it to their own scale.
    postChainMove(_move->axisRatio());
}

void AMark::requestSyncPos()
{
    if (!_state->isChained())
        return;
    postSyncPosRequest();
}

void AMark::onChainMove(AMark* sender, double ratio, bool& handled)
{
    // Only marks with the same number react, and none reacts once another has handled the message.
    if (!_host || !sender || sender == this || !hasSameNumber(sender) || handled)
        return;
    // Movable marks follow the sender. An unmovable mark answers a movable sender with its own
    // position, and by setting handled it stops the rest from answering.
    if (_state->isMovable()) {
        if (_move)
            _move->moveTo(_move->valueAtRatio(ratio));
        emit signalChangedPos();
    } else if (sender->markState()->isMovable()) {
        // A mark the data place answers with its own position, so the movable ones snap back to it.
        handled = true;
        notifyChainMove();
    }
}

void AMark::onSyncPosRequest(AMark* sender, bool& handled)
{
    if (handled || !_host || !sender || sender == this || !hasSameNumber(sender))
        return;
    // The first mark with the same number answers, and it alone does so.
    handled = true;
    notifyChainMove();
}

void AMark::slotChangedChartType()
{
    const QVector<quint16> allowed = _host ? _host->allowedMarkTypes() : QVector<quint16>();
    // The type is kept when the new chart allows it or no list exists; otherwise the first allowed
    // type replaces it.
    if (allowed.isEmpty() || allowed.contains(_state->getType())) {
        rebuildStrategies();
    } else {
        _state->setType(allowed.front());
        rebuildStrategies();
        updateCursor();
        emitUpdated();
    }
    if (_move)
        _move->moveBy(0);
    updateCursor();
    emitUpdated();
    // A chained mark asks its partners for their position so that it lines up again after the
    // chart change.
    if (_state->isChained())
        requestSyncPos();
}

QRectF AMark::boundingRect() const
{
    return markBoundingRect(_label_rect);
}

QPainterPath AMark::shape() const
{
    QPainterPath path;
    // The hit area depends on whether the label flag lies under the marks table.
    path.addRect(markHitRect(_label_rect, isFlagUnderTable()));
    return path;
}

void AMark::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    paintMark(painter, _font, _state->getColor(), _label_rect, _label, isFlagUnderTable());
}

bool AMark::isFlagUnderTable() const
{
    const auto* view = _host ? qobject_cast<const Abstract::AChartView*>(_host->markView()) : nullptr;
    const QRectF table = view ? view->marksTableSceneRect() : QRectF();
    // An empty table rectangle, which is also what a host-less mark gets, never counts as
    // overlapping.
    return !table.isEmpty() && table.intersects(mapRectToScene(_label_rect));
}

void AMark::keyPressEvent(QKeyEvent* event)
{
    if (!_state->isMovable()) {
        // Ignored keys go on to other items.
        event->ignore();
        return;
    }
    event->accept();
    // A direction of 0 means the key is not a move key.
    const int direction = _keys.press(*event);
    if (direction == 0 || !_move)
        return;
    _move->moveBy(_keys.step() * direction);
    notifyChangedPos();
}

void AMark::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // Delete and Backspace act on release, not on press.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // A receiver may delete this mark inside the emit: nothing of it may be touched afterwards.
        emitRequestingRemove();
        return;
    }
    _keys.release(*event);
}

void AMark::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    // Only a drag with the left button and no other button held moves the mark.
    if (!_state->isMovable() || event->buttons() != Qt::LeftButton || !_host || !_move)
        return;
    _move->moveTo(_host->valueAtScenePos(_state->getSeriesIndex(), event->scenePos()));
    notifyChangedPos();
}

void AMark::saveSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    const bool vector_keys = hasVectorKeys();
    const double hz = _state->getFreq().hz();
    // The frequency is stored as whole hertz, so 1000000.4 Hz saves as 1000000; a non-finite or
    // non-positive value saves as 0.
    settings->setValue(KEY_FREQ, hz > 0.0 && std::isfinite(hz) ? quint64(std::llround(hz)) : quint64(0));
    if (vector_keys)
        settings->setValue(KEY_DTF, _state->getDTF());
    settings->setValue(KEY_TYPE, _state->getType());
    settings->setValue(KEY_MOD_TYPE, _state->getModType());
    if (vector_keys)
        settings->setValue(KEY_IS_CHAINED, _state->isChained());
    settings->setValue(KEY_SERIES_INDEX, _state->getSeriesIndex());
    settings->setValue(KEY_USE_CUSTOM, _state->useCustomOutlineColors());
    if (_state->useCustomOutlineColors()) {
        // Vector keys store "#rrggbb"; all others keep the alpha as "#aarrggbb".
        const QColor::NameFormat format = vector_keys ? QColor::HexRgb : QColor::HexArgb;
        settings->setValue(KEY_CUSTOM_DEFAULT, _state->getCustomDefaultOutlineColor().name(format));
        settings->setValue(KEY_CUSTOM_SELECTED, _state->getCustomSelectedOutlineColor().name(format));
    }
}

void AMark::restoreSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    // The series comes first because setSeriesIdx replaces the source that the restored positions
    // are placed against.
    setSeriesIdx(readKey<quint16>(settings, KEY_SERIES_INDEX, 0), false);

    // Both positions become indices, whatever the chart shows now.
    _state->setFreq(ZCore::TFrequency(double(readKey<quint64>(settings, KEY_FREQ, 0))));
    // Short-lived move strategies turn the stored frequency and DTF position into indices,
    // whatever chart is shown now.
    makeMove(false)->restorePosition();
    if (hasVectorKeys()) {
        _state->setDTF(readKey<double>(settings, KEY_DTF, 0.0));
        makeMove(true)->restorePosition();
    }

    quint16 type = readKey<quint16>(settings, KEY_TYPE, 0);
    const QVector<quint16> allowed = _host ? _host->allowedMarkTypes() : QVector<quint16>();
    const quint16 fallback = allowed.isEmpty() ? quint16(0) : allowed.front();
    // Only the upper bound is checked. An out-of-range type falls back to the host's first allowed
    // type, or 0 when there is none.
    if (type > MarkState::LAST_MARK_TYPE) {
        logWarning(QStringLiteral("mark type %1 is out of range, using %2").arg(type).arg(fallback));
        type = fallback;
    }
    _state->setType(type);
    rebuildStrategies();
    updateCursor();
    emitUpdated();

    quint16 mod_type = readKey<quint16>(settings, KEY_MOD_TYPE, MarkState::MOD_PLAIN);
    // Any mode other than plain, reference or delta becomes a plain mark.
    if (mod_type != MarkState::MOD_REF && mod_type != MarkState::MOD_DELTA &&
        mod_type != MarkState::MOD_PLAIN) {
        logWarning(QStringLiteral("mark mode %1 is unknown, using a plain mark").arg(mod_type));
        mod_type = MarkState::MOD_PLAIN;
    }
    _state->setModType(mod_type);
    updateLabel();
    emitUpdated();

    if (_move)
        _move->update();

    _state->setUseCustomOutlineColors(readKey<bool>(settings, KEY_USE_CUSTOM, false));
    if (_state->useCustomOutlineColors()) {
        const QString custom_default = readKey<QString>(settings, KEY_CUSTOM_DEFAULT, QString());
        // An empty text keeps the previous colour. An unparsable name yields an invalid QColor,
        // which updateOutline then skips.
        if (!custom_default.isEmpty())
            _state->setCustomDefaultOutlineColor(QColor(custom_default));
        const QString custom_selected = readKey<QString>(settings, KEY_CUSTOM_SELECTED, QString());
        if (!custom_selected.isEmpty())
            _state->setCustomSelectedOutlineColor(QColor(custom_selected));
    }
    updateOutline();
}

} // namespace ZChart::Marks
