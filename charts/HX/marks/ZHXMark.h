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

namespace ZChart::HX {

class ZHXChartView;
class ZHXMarkState;
class AHXMarkMove;
class AHXMarkProcess;
class AHXMarkSource;

// A mark of the two-port chart view: a letter label above a triangle whose tip sits on a point of the
// live series or of a stored trace's series. Where it sits, what it says and which data it reads are
// left to its move, process and source strategies, which it replaces with the chart type and series.
// Chained marks of the same number follow each other through the notification hub.
class ZHXMark : public QGraphicsObject,
                public ZCore::ITaggable,
                public ZCore::IComponentSettings,
                public ZCore::ANotificationListener {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings ZCore::ITaggable)

public:
    // The marks store creates marks; tests may too. The mark joins the view's scene and is its child.
    explicit ZHXMark(ZHXChartView* chart_view);
    ~ZHXMark() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString tag() const override;

    // The mark's own keys in its item of the store's "Marks" array.
    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override;

    ZHXChartView* getChartView() const { return _chart_view; }
    const QPointF& getPoint() const;
    quint16 getIndex() const;
    quint16 getType() const;
    quint16 getModType() const;
    quint16 getSeriesIndex() const;
    bool isChained() const;
    // The label text.
    QString getName() const { return _text; }
    ZHXMarkState* getState() const { return _state.get(); }
    AHXMarkMove* getMove() const { return _move.get(); }
    AHXMarkProcess* getProcess() const { return _process.get(); }
    // Null until the first series index is set.
    AHXMarkSource* getSource() const { return _source.get(); }
    bool hasSameIndex(const ZHXMark* other) const;
    // The delta text for a delta mark, the value text otherwise.
    QString getValueText() const;

    void setIndex(quint16 index);
    void setDeltaIndex(quint16 index);
    void setModType(quint16 mod_type);
    void setType(quint16 type);
    void setSelected(bool selected);
    // A series the view does not show is refused with a warning.
    void setSeriesIndex(quint16 series_idx, bool emit_updated);
    void setChained(bool chained);
    // Places the item at the chart position of a point in chart values.
    void setPoint(const QPointF& point);
    void setText(const QString& text);

    void updateOutline();
    void updateText();
    void updateCursor();
    void rebuildStrategies();
    // Replaces the outline colours by those of the profile's "Marks" group where they are set.
    void loadOutlineColors();
    void emitChangedPos();
    void notifyChainMove();
    void requestSyncPos();

    const QFont& getFont() const { return _font; }
    const QRectF& getLabelRect() const { return _label_rect; }
    // Points per arrow-key step now.
    int getStep() const { return _keys.step(); }
    int getAccelInterval() const { return _keys.interval(); }
    void setAccelInterval(int ms) { _keys.setInterval(ms); }

signals:
    void signalUpdated(ZChart::HX::ZHXMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::HX::ZHXMark* target_mark);
    void signalChangedPos();
    void signalRequestingRemove(ZChart::HX::ZHXMark* target_mark);

public slots:
    // Chart type or scan channel of the view changed: the type must be one the chart allows.
    void slotChangedScanChannel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void logWarning(const QString& text) const;

    ZHXChartView* _chart_view;
    std::unique_ptr<ZHXMarkState> _state;
    std::unique_ptr<AHXMarkMove> _move;
    std::unique_ptr<AHXMarkProcess> _process;
    std::unique_ptr<AHXMarkSource> _source;
    // Key hold, acceleration timer (1250 ms) and step.
    Marks::MarkKeyStepper _keys;
    QFont _font;
    QString _text;
    QRectF _label_rect;
};

} // namespace ZChart::HX
