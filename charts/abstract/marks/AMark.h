#pragma once

#include "charts/abstract/marks/MarkKeyStepper.h"
#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"
#include "core/managers/ANotificationListener.h"

#include <QFont>
#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

namespace ZChart::Marks {

class IMarkHost;
class MarkState;
class AMarkMove;
class AMarkProcess;
class AMarkSource;

// A mark of a vector chart view: a letter label above a triangle whose tip sits on a point of the live
// series or of a stored trace's series. Where it sits, what it says and which data it reads are left to
// its move, process and source strategies, which the mode makes and the mark replaces with the chart
// type and series. Chained marks of the same number follow each other through the notification hub;
// each mode carries the chain in payloads of its own type, so the modes never move each other's marks.
class AMark : public QGraphicsObject,
              public ZCore::ITaggable,
              public ZCore::IComponentSettings,
              public ZCore::ANotificationListener {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings ZCore::ITaggable)

public:
    ~AMark() override;

    QRectF boundingRect() const override;
    // Where presses land: the flag's place above the tip, and below it only while the flag is drawn there.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The mark's own keys in its item of the store's "Marks" array.
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;
    // Whether the item holds "dtf" and "is_chained" and its colours as "#rrggbb" (the vector modes); without
    // them the colours keep their alpha, "#aarrggbb".
    virtual bool hasVectorKeys() const { return true; }

    IMarkHost* host() const { return _host.get(); }
    MarkState* markState() const { return _state.get(); }
    AMarkMove* markMove() const { return _move.get(); }
    AMarkProcess* markProcess() const { return _process.get(); }
    // Null until the first series index is set.
    AMarkSource* markSource() const { return _source.get(); }

    const QPointF& getPoint() const;
    quint16 getNumber() const;
    quint16 getType() const;
    quint16 getModType() const;
    quint16 getSeriesIndex() const;
    bool isChained() const;
    // The label text.
    QString getName() const { return _label; }
    bool hasSameNumber(const AMark* other) const;
    // The delta text for a delta mark, the value text otherwise.
    QString getValueText() const;

    void setNumber(quint16 number);
    void setDeltaNumber(quint16 number);
    void setModType(quint16 mod_type);
    void setType(quint16 type);
    void setSelected(bool selected);
    // A series the view does not show is refused with a warning.
    void setSeriesIdx(quint16 series_idx, bool emit_updated);
    void setChained(bool chained);
    // Stores the chart point and places the item at its scene position.
    void placeAt(const QPointF& point);
    void setText(const QString& text);

    void updateOutline();
    void updateLabel();
    void updateCursor();
    void rebuildStrategies();
    // Replaces the outline colours by those of the profile's "Marks" group where they are set.
    void loadOutlineColors();
    void notifyChangedPos();
    void notifyChainMove();
    void requestSyncPos();

    const QFont& getFont() const { return _font; }
    const QRectF& getLabelRect() const { return _label_rect; }
    // The flag's place above the tip lies under the view's marks table: it is drawn below the tip.
    bool isFlagUnderTable() const;
    // Points per arrow-key step now.
    int getStep() const { return _keys.step(); }
    int getAccelInterval() const { return _keys.interval(); }
    void setAccelInterval(int ms) { _keys.setInterval(ms); }

signals:
    void signalChangedPos();

public slots:
    // The view's chart type changed: the type must be one the chart allows.
    void slotChangedChartType();

protected:
    using StateFactory = std::unique_ptr<MarkState> (*)(AMark* mark);

    // Joins the view's scene as its child. The mode's constructor then calls finishConstruction.
    AMark(std::unique_ptr<IMarkHost> host, StateFactory make_state);
    // The steps that need the mode's strategies: strategies, cursor, settings connection.
    void finishConstruction();

    // "<name> [ <corner> ][ <number> ]".
    QString markTag(const QString& name) const;

    virtual std::unique_ptr<AMarkMove> makeMove(bool dtf) = 0;
    virtual std::unique_ptr<AMarkProcess> makeProcess(bool dtf) = 0;
    virtual std::unique_ptr<AMarkSource> makeSource(quint16 series_idx) = 0;
    virtual void emitUpdated() = 0;
    virtual void emitUpdatedSeriesIdx() = 0;
    // A receiver may delete the mark: nothing of it is touched afterwards.
    virtual void emitRequestingRemove() = 0;
    // The mode's chain payloads on (CHARTS, 2) and (CHARTS, 3).
    virtual void postChainMove(double ratio) = 0;
    virtual void postSyncPosRequest() = 0;
    // After a new series: a mode whose marks stay at their frequency puts the mark there on the new data.
    virtual void placeOnNewSource(double freq_mhz) { (void)freq_mhz; }

    // What a chained mark does with a partner's move and with a partner's request for the position.
    void onChainMove(AMark* sender, double ratio, bool& handled);
    void onSyncPosRequest(AMark* sender, bool& handled);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    void logWarning(const QString& text) const;

private:
    std::unique_ptr<IMarkHost> _host;
    std::unique_ptr<MarkState> _state;
    std::unique_ptr<AMarkMove> _move;
    std::unique_ptr<AMarkProcess> _process;
    std::unique_ptr<AMarkSource> _source;
    // Key hold, acceleration timer (1250 ms) and step.
    MarkKeyStepper _keys;
    QFont _font;
    QString _label;
    QRectF _label_rect;
};

} // namespace ZChart::Marks
