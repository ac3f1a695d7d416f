#pragma once

#include "charts/abstract/marks/TChainedMark.h"

namespace ZChart::TQ {

class ZTQChartView;
class ZTQMarkState;
class ATQMarkMove;
class ATQMarkProcess;
class ATQMarkSource;

// A mark of a reflectometer chart view: "M1", "R" or "D1" above a triangle on a point of the live sweep
// or of a stored trace. Its strategies follow the view's chart type and the mark's series.
class ZTQMark : public Marks::TChainedMark<ZTQMark> {
    Q_OBJECT

public:
    // The marks store creates marks; tests may too. The mark joins the view's scene and is its child; it
    // follows the view's chart type.
    explicit ZTQMark(ZTQChartView* chart_view);
    // A mark on what the host stands for: its view becomes the mark's parent and its scene holds the mark.
    explicit ZTQMark(std::unique_ptr<Marks::IMarkHost> host);
    ~ZTQMark() override;

    QString tag() const override;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Null for a mark made on another host.
    ZTQChartView* getChartView() const { return _chart_view; }
    ZTQMarkState* getState() const;
    ATQMarkMove* getMove() const;
    ATQMarkProcess* getProcess() const;
    // Null until the first series index is set.
    ATQMarkSource* getSource() const;

signals:
    void signalUpdated(ZChart::TQ::ZTQMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::TQ::ZTQMark* target_mark);
    void signalRequestingRemove(ZChart::TQ::ZTQMark* target_mark);

protected:
    std::unique_ptr<Marks::AMarkMove> makeMove(bool dtf) override;
    std::unique_ptr<Marks::AMarkProcess> makeProcess(bool dtf) override;
    std::unique_ptr<Marks::AMarkSource> makeSource(quint16 series_idx) override;

private:
    ZTQChartView* _chart_view = nullptr;
    void emitUpdated() override { emit signalUpdated(this); }
    void emitUpdatedSeriesIdx() override { emit signalUpdatedSeriesIdx(this); }
    void emitRequestingRemove() override { emit signalRequestingRemove(this); }
};

} // namespace ZChart::TQ
