#pragma once

#include "charts/abstract/marks/TChainedMark.h"

namespace ZChart::HX {

class ZHXChartView;
class ZHXMarkState;
class AHXMarkMove;
class AHXMarkProcess;
class AHXMarkSource;

// A mark of the two-port chart view. Its strategies follow the view's chart type and scan channel.
class ZHXMark : public Marks::TChainedMark<ZHXMark> {
    Q_OBJECT

public:
    // The marks store creates marks; tests may too. The mark joins the view's scene and is its child.
    explicit ZHXMark(ZHXChartView* chart_view);
    ~ZHXMark() override;

    QString tag() const override;

    ZHXChartView* getChartView() const { return _chart_view; }
    quint16 getIndex() const { return getNumber(); }
    ZHXMarkState* getState() const;
    AHXMarkMove* getMove() const;
    AHXMarkProcess* getProcess() const;
    // Null until the first series index is set.
    AHXMarkSource* getSource() const;
    bool hasSameIndex(const ZHXMark* other) const { return hasSameNumber(other); }

    void setIndex(quint16 index) { setNumber(index); }
    void setDeltaIndex(quint16 index) { setDeltaNumber(index); }
    void setSeriesIndex(quint16 series_idx, bool emit_updated) { setSeriesIdx(series_idx, emit_updated); }
    void setPoint(const QPointF& point) { placeAt(point); }
    void updateText() { updateLabel(); }
    void emitChangedPos() { notifyChangedPos(); }

signals:
    void signalUpdated(ZChart::HX::ZHXMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::HX::ZHXMark* target_mark);
    void signalRequestingRemove(ZChart::HX::ZHXMark* target_mark);

public slots:
    // Chart type or scan channel of the view changed: the type must be one the chart allows.
    void slotChangedScanChannel() { slotChangedChartType(); }

protected:
    std::unique_ptr<Marks::AMarkMove> makeMove(bool dtf) override;
    std::unique_ptr<Marks::AMarkProcess> makeProcess(bool dtf) override;
    std::unique_ptr<Marks::AMarkSource> makeSource(quint16 series_idx) override;
    void emitUpdated() override { emit signalUpdated(this); }
    void emitUpdatedSeriesIdx() override { emit signalUpdatedSeriesIdx(this); }
    void emitRequestingRemove() override { emit signalRequestingRemove(this); }

private:
    ZHXChartView* _chart_view;
};

} // namespace ZChart::HX
