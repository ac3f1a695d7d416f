#pragma once

#include "charts/TQ/ETQMarkType.h"
#include "charts/abstract/marks/ADataMarkProcessor.h"

namespace ZData::TQ {
class STQDataScan;
}

namespace ZChart::TQ {

class ITQChartHost;

// What a mark on a reflectometer chart reports of the point under it (values by mark type) and the lines
// of its label. The impedance charts' automatic marks read the chart's Y as a resistance.
class TQDataMarkProcessor : public Marks::ADataMarkProcessor {
public:
    explicit TQDataMarkProcessor(ITQChartHost* chart_view);
    ~TQDataMarkProcessor() override;

    void initFactoryMethods() override;

    using ADataMarkProcessor::markDeltaValues;
    using ADataMarkProcessor::markText;
    using ADataMarkProcessor::markValues;
    QVector<float> markValues(ETQMarkType type, const ZData::TScanPoint& point) const
    {
        return markValues(quint16(type), point);
    }
    QVector<float> markDeltaValues(ETQMarkType type, const ZData::TScanPoint& point,
                                   const ZData::TScanPoint& reference) const
    {
        return markDeltaValues(quint16(type), point, reference);
    }
    QString markText(ETQMarkType type, const QVector<float>& values, const QPointF& point,
                     bool with_sign) const
    {
        return markText(quint16(type), values, point, with_sign);
    }

protected:
    quint16 chartType() const override;
    float refResistance() const override;
    std::optional<QString> lossUnits() const override;
    std::optional<std::pair<QString, QString>> dtfDomainTexts() const override;
    QString textAutoOther(quint16 chart_type, const QVector<float>& values, const QPointF& point,
                          bool with_sign) const override;

private:
    ITQChartHost* _chart_view = nullptr;
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
};

} // namespace ZChart::TQ
