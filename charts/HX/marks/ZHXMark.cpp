#include "charts/HX/marks/ZHXMark.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/config/HXConfigSettings.h"
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/HX/marks/SHXMarkMoveDTF.h"
#include "charts/HX/marks/SHXMarkMoveFreq.h"
#include "charts/HX/marks/SHXMarkProcessDTF.h"
#include "charts/HX/marks/SHXMarkProcessFreq.h"
#include "charts/HX/marks/SHXMarkSourceScan.h"
#include "charts/HX/marks/SHXMarkSourceTrace.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/marks/MarkLabel.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>

namespace ZChart::HX {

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
const QString GROUP_MARKS = QStringLiteral("Marks");
const QString KEY_DEFAULT_OUTLINE = QStringLiteral("default_outline_color");
const QString KEY_SELECTED_OUTLINE = QStringLiteral("selected_outline_color");

// A valid colour from a non-empty text; the old colour otherwise.
QColor colorFrom(const QString& text, const QColor& fallback)
{
    if (text.isEmpty())
        return fallback;
    const QColor color(text);
    return color.isValid() ? color : fallback;
}

} // namespace

ZHXMark::ZHXMark(ZHXChartView* chart_view)
    : _chart_view(chart_view), _state(std::make_unique<ZHXMarkState>(this))
{
    loadOutlineColors();
    QObject::setParent(chart_view);
    setZValue(_state->getDefaultZ());
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    if (_chart_view && _chart_view->scene())
        _chart_view->scene()->addItem(this);
    _font = Marks::labelFont();
    rebuildStrategies();
    updateCursor();
    if (_chart_view) {
        connect(_chart_view, &ZHXChartView::signalChangedScanChannel, this, &ZHXMark::slotChangedScanChannel);
        connect(_chart_view, &ZHXChartView::signalChangedChartType, this, &ZHXMark::slotChangedScanChannel);
    }
    connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        loadOutlineColors();
        updateOutline();
    });
}

ZHXMark::~ZHXMark()
{
    unsubscribeAll();
}

QString ZHXMark::tag() const
{
    const qint32 corner = _chart_view ? _chart_view->getChartArrange() : -1;
    return QStringLiteral("ZHXMark [ %1 ][ %2 ]")
        .arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(corner)))
        .arg(qint16(_state->getIndex()));
}

void ZHXMark::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> ") + text);
}

const QPointF& ZHXMark::getPoint() const
{
    return _state->getPoint();
}

quint16 ZHXMark::getIndex() const
{
    return _state->getIndex();
}

quint16 ZHXMark::getType() const
{
    return _state->getType();
}

quint16 ZHXMark::getModType() const
{
    return _state->getModType();
}

quint16 ZHXMark::getSeriesIndex() const
{
    return _state->getSeriesIndex();
}

bool ZHXMark::isChained() const
{
    return _state->isChained();
}

bool ZHXMark::hasSameIndex(const ZHXMark* other) const
{
    return other && other->getIndex() == getIndex();
}

QString ZHXMark::getValueText() const
{
    if (!_process)
        return QString();
    return _state->isDelta() ? _process->deltaText() : _process->valueText();
}

void ZHXMark::setIndex(quint16 index)
{
    _state->setIndex(index);
    updateText();
    emit signalUpdated(this);
}

void ZHXMark::setDeltaIndex(quint16 index)
{
    _state->setDeltaIndex(index);
    updateText();
    emit signalUpdated(this);
}

void ZHXMark::setModType(quint16 mod_type)
{
    _state->setModType(mod_type);
    updateText();
    emit signalUpdated(this);
}

void ZHXMark::setType(quint16 type)
{
    _state->setType(type);
    rebuildStrategies();
    updateCursor();
    emit signalUpdated(this);
}

void ZHXMark::setSelected(bool selected)
{
    if (selected == _state->isSelected())
        return;
    _state->setIsSelected(selected);
    setZValue(selected ? _state->getSelectedZ() : _state->getDefaultZ());
    updateOutline();
}

void ZHXMark::setSeriesIndex(quint16 series_idx, bool emit_updated)
{
    if (!_chart_view || !_chart_view->isValidSeriesIndex(series_idx)) {
        logWarning(QStringLiteral("failed to set series idx: %1").arg(series_idx));
        return;
    }
    _state->setSeriesIndex(series_idx);
    _source.reset();
    if (series_idx == 0)
        _source = std::make_unique<MarkSource::SHXMarkSourceScan>(this);
    else
        _source = std::make_unique<MarkSource::SHXMarkSourceTrace>(this);
    emit signalUpdatedSeriesIdx(this);
    if (emit_updated)
        emit signalUpdated(this);
}

void ZHXMark::setChained(bool chained)
{
    _state->setIsChained(chained);
    auto& hub = ZCore::MNotify::instance();
    if (chained) {
        hub.subscribe(Ntf::MARK_CHAIN_MOVE, this);
        hub.subscribe(Ntf::MARK_SYNC_POS_REQUEST, this);
    } else {
        hub.unsubscribeAll(this);
    }
}

void ZHXMark::setPoint(const QPointF& point)
{
    _state->setPoint(point);
    QtCharts::QChart* target_chart = _chart_view ? _chart_view->chart() : nullptr;
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _chart_view ? _chart_view->getMainSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (target_chart)
        setPos(target_chart->mapToScene(target_chart->mapToPosition(point, main_series)));
}

void ZHXMark::setText(const QString& text)
{
    prepareGeometryChange();
    _text = text;
    _label_rect = Marks::labelRect(_font, _text);
    update();
}

void ZHXMark::updateOutline()
{
    QColor unselected = _state->getDefaultOutlineColor();
    QColor selected = _state->getSelectedOutlineColor();
    if (_state->useCustomOutlineColors()) {
        if (_state->getCustomDefaultOutlineColor().isValid())
            unselected = _state->getCustomDefaultOutlineColor();
        if (_state->getCustomSelectedOutlineColor().isValid())
            selected = _state->getCustomSelectedOutlineColor();
    }
    _state->setColor(unselected);
    if (_state->isSelected()) {
        _state->setColor(selected);
        setFocus(Qt::MouseFocusReason);
    }
    update();
}

void ZHXMark::updateText()
{
    switch (_state->getModType()) {
    case ZHXMarkState::MOD_PLAIN:
        setText(QStringLiteral("M%1").arg(int(_state->getIndex()) + 1));
        break;
    case ZHXMarkState::MOD_REF:
        setText(QStringLiteral("R"));
        break;
    case ZHXMarkState::MOD_DELTA:
        setText(QStringLiteral("D%1").arg(int(_state->getDeltaIndex()) + 1));
        break;
    default:
        Z_ASSERT(false);
        break;
    }
}

void ZHXMark::updateCursor()
{
    if (!_chart_view)
        return;
    if (!_state->isMovable())
        unsetCursor();
    else
        setCursor(_chart_view->isSmithOrPolar() ? Qt::SizeAllCursor : Qt::SizeHorCursor);
}

void ZHXMark::rebuildStrategies()
{
    _move.reset();
    _process.reset();
    if (_chart_view && _chart_view->getChartType() == quint16(EHXChartType::DTF)) {
        _move = std::make_unique<MarkMove::SHXMarkMoveDTF>(this);
        _process = std::make_unique<MarkProcess::SHXMarkProcessDTF>(this);
    } else {
        _move = std::make_unique<MarkMove::SHXMarkMoveFreq>(this);
        _process = std::make_unique<MarkProcess::SHXMarkProcessFreq>(this);
    }
}

void ZHXMark::loadOutlineColors()
{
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

void ZHXMark::emitChangedPos()
{
    emit signalChangedPos();
    notifyChainMove();
}

void ZHXMark::notifyChainMove()
{
    if (!_state->isChained() || !_chart_view || !_move)
        return;
    ZCore::MNotify::instance().notify(
        Ntf::MARK_CHAIN_MOVE, ZCore::TSome::make(Ntf::MarkChainMove{this, _move->positionRatio(), false}));
}

void ZHXMark::requestSyncPos()
{
    if (!_state->isChained())
        return;
    ZCore::MNotify::instance().notify(Ntf::MARK_SYNC_POS_REQUEST,
                                      ZCore::TSome::make(Ntf::MarkSyncPosRequest{this, false}));
}

void ZHXMark::processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload)
{
    if (topic == Ntf::MARK_CHAIN_MOVE) {
        Ntf::MarkChainMove* record = payload.cast<Ntf::MarkChainMove>();
        if (!record || !_chart_view || !record->sender || record->sender == this ||
            !hasSameIndex(record->sender) || record->handled)
            return;
        if (_state->isMovable()) {
            if (_move)
                _move->moveToValue(_move->valueAtRatio(record->position));
            emit signalChangedPos();
        } else if (record->sender->getState()->isMovable()) {
            // A mark the data place answers with its own position, so the movable ones snap back to it.
            record->handled = true;
            notifyChainMove();
        }
    } else if (topic == Ntf::MARK_SYNC_POS_REQUEST) {
        Ntf::MarkSyncPosRequest* record = payload.cast<Ntf::MarkSyncPosRequest>();
        if (!record || record->handled || !_chart_view || !record->sender || record->sender == this ||
            !hasSameIndex(record->sender))
            return;
        record->handled = true;
        notifyChainMove();
    }
}

void ZHXMark::slotChangedScanChannel()
{
    const quint16 chart_type = _chart_view ? _chart_view->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
    const QVector<EHXMarkType> allowed = ZHXChartConfig::getMarkTypes(chart_type);
    if (allowed.isEmpty() || allowed.contains(EHXMarkType(_state->getType()))) {
        rebuildStrategies();
    } else {
        _state->setType(quint16(allowed.front()));
        rebuildStrategies();
        updateCursor();
        emit signalUpdated(this);
    }
    if (_move)
        _move->moveBy(0);
    updateCursor();
    emit signalUpdated(this);
    if (_state->isChained())
        requestSyncPos();
}

QRectF ZHXMark::boundingRect() const
{
    return Marks::markBoundingRect(_label_rect);
}

void ZHXMark::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
    Marks::paintMark(painter, _font, _state->getColor(), _label_rect, _text);
}

void ZHXMark::keyPressEvent(QKeyEvent* event)
{
    if (!_state->isMovable()) {
        event->ignore();
        return;
    }
    event->accept();
    const int direction = _keys.press(*event);
    if (direction == 0 || !_move)
        return;
    _move->moveBy(_keys.step() * direction);
    emitChangedPos();
}

void ZHXMark::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // A receiver may delete this mark inside the emit: nothing of it may be touched afterwards.
        emit signalRequestingRemove(this);
        return;
    }
    _keys.release(*event);
}

void ZHXMark::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!_state->isMovable() || event->buttons() != Qt::LeftButton || !_chart_view || !_move)
        return;
    const double x =
        _chart_view->valueAtScenePos(_state->getSeriesIndex(), _chart_view->mapFromScene(event->scenePos()));
    _move->moveToValue(x);
    emitChangedPos();
}

void ZHXMark::saveSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    const double hz = _state->getFreq().hz();
    settings->setValue(KEY_FREQ, hz > 0.0 && std::isfinite(hz) ? quint64(std::llround(hz)) : quint64(0));
    settings->setValue(KEY_DTF, _state->getDTF());
    settings->setValue(KEY_TYPE, _state->getType());
    settings->setValue(KEY_MOD_TYPE, _state->getModType());
    settings->setValue(KEY_IS_CHAINED, _state->isChained());
    settings->setValue(KEY_SERIES_INDEX, _state->getSeriesIndex());
    settings->setValue(KEY_USE_CUSTOM, _state->useCustomOutlineColors());
    if (_state->useCustomOutlineColors()) {
        settings->setValue(KEY_CUSTOM_DEFAULT, _state->getCustomDefaultOutlineColor().name(QColor::HexRgb));
        settings->setValue(KEY_CUSTOM_SELECTED, _state->getCustomSelectedOutlineColor().name(QColor::HexRgb));
    }
}

void ZHXMark::restoreSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    setSeriesIndex(readKey<quint16>(settings, KEY_SERIES_INDEX, 0), false);

    _state->setFreq(ZCore::TFrequency(double(readKey<quint64>(settings, KEY_FREQ, 0))));
    MarkMove::SHXMarkMoveFreq(this).restorePosition();
    _state->setDTF(readKey<double>(settings, KEY_DTF, 0.0));
    MarkMove::SHXMarkMoveDTF(this).restorePosition();

    quint16 type = readKey<quint16>(settings, KEY_TYPE, 0);
    const quint16 chart_type = _chart_view ? _chart_view->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
    const QVector<EHXMarkType> allowed = chart_type < quint16(EHXChartType::END)
                                             ? ZHXChartConfig::getMarkTypes(chart_type)
                                             : QVector<EHXMarkType>();
    const quint16 fallback = allowed.isEmpty() ? quint16(EHXMarkType::TRACE) : quint16(allowed.front());
    if (type > quint16(EHXMarkType::MAX_VALUE)) {
        logWarning(QStringLiteral("mark type %1 is out of range, using %2").arg(type).arg(fallback));
        type = fallback;
    }
    _state->setType(type);
    rebuildStrategies();
    updateCursor();
    emit signalUpdated(this);

    quint16 mod_type = readKey<quint16>(settings, KEY_MOD_TYPE, ZHXMarkState::MOD_PLAIN);
    if (mod_type != ZHXMarkState::MOD_REF && mod_type != ZHXMarkState::MOD_DELTA &&
        mod_type != ZHXMarkState::MOD_PLAIN) {
        logWarning(QStringLiteral("mark mode %1 is unknown, using a plain mark").arg(mod_type));
        mod_type = ZHXMarkState::MOD_PLAIN;
    }
    _state->setModType(mod_type);
    updateText();
    emit signalUpdated(this);

    if (_move)
        _move->update();

    _state->setUseCustomOutlineColors(readKey<bool>(settings, KEY_USE_CUSTOM, false));
    if (_state->useCustomOutlineColors()) {
        const QString custom_default = readKey<QString>(settings, KEY_CUSTOM_DEFAULT, QString());
        if (!custom_default.isEmpty())
            _state->setCustomDefaultOutlineColor(QColor(custom_default));
        const QString custom_selected = readKey<QString>(settings, KEY_CUSTOM_SELECTED, QString());
        if (!custom_selected.isEmpty())
            _state->setCustomSelectedOutlineColor(QColor(custom_selected));
    }
    updateOutline();
}

} // namespace ZChart::HX
