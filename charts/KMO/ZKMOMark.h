#pragma once

#include "charts/abstract/marks/TChainedMark.h"

namespace ZChart::KMO {

class ZKMOChartView;
class ZKMOMarkState;
class AKMOMarkMove;
class AKMOMarkProcess;
class AKMOMarkSource;

// A mark of a spectrum chart view: "M1", "R" or "D1" above a triangle on a point of the live scan, of a
// stored trace or of the trace holder's curve. Its source follows its series index.
class ZKMOMark : public Marks::TChainedMark<ZKMOMark> {
    Q_OBJECT

public:
    // The marks store creates marks; tests may too. The mark joins the view's scene and is its child.
    explicit ZKMOMark(ZKMOChartView* chart_view);
    ~ZKMOMark() override;

    QString tag() const override;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;
    // Neither a DTF position nor a chained flag; the colours keep their alpha.
    bool hasVectorKeys() const override { return false; }

    ZKMOChartView* getChartView() const { return _chart_view; }
    ZKMOMarkState* getState() const;
    AKMOMarkMove* getMoveStrategy() const;
    AKMOMarkProcess* getProcessStrategy() const;
    // Null until the first series index is set.
    AKMOMarkSource* getSource() const;
    QString getLabel() const { return getName(); }
    quint16 getIndex() const { return getNumber(); }
    quint16 getSeriesIdx() const { return getSeriesIndex(); }
    bool hasSameIndex(const ZKMOMark* other) const { return hasSameNumber(other); }

signals:
    void signalUpdated(ZChart::KMO::ZKMOMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::KMO::ZKMOMark* target_mark);
    void signalRequestingRemove(ZChart::KMO::ZKMOMark* target_mark);

protected:
    std::unique_ptr<Marks::AMarkMove> makeMove(bool dtf) override;
    std::unique_ptr<Marks::AMarkProcess> makeProcess(bool dtf) override;
    std::unique_ptr<Marks::AMarkSource> makeSource(quint16 series_idx) override;
    void emitUpdated() override { emit signalUpdated(this); }
    void emitUpdatedSeriesIdx() override { emit signalUpdatedSeriesIdx(this); }
    void emitRequestingRemove() override { emit signalRequestingRemove(this); }
    // As near to the frequency as the new data's grid allows.
    void placeOnNewSource(double freq_mhz) override;

private:
    ZKMOChartView* _chart_view;
};

} // namespace ZChart::KMO
