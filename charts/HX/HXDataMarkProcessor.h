#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/services/abstract/TScanPoint.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>
#include <functional>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

class ZHXChartView;

// The text a mark shows when it has no data.
QString markNoDataText();

// What a mark on a two-port chart reports of the point under it (values by mark type) and the lines
// of its label: 20 characters each, label, blank fill, value and unit.
class HXDataMarkProcessor : public ZCore::IFactoryMethod {
public:
    // A mark position at or left of this X stands for no position.
    static constexpr double NO_POSITION_X = -1e9;
    static constexpr int LINE_WIDTH = 20;
    // Length of the delta values of an impedance or admittance mark: [dR, dX, f, X of b, f of b].
    static constexpr int REACTIVE_DELTA_SIZE = 5;

    explicit HXDataMarkProcessor(ZHXChartView* chart_view);
    ~HXDataMarkProcessor() override;

    void initFactoryMethods() override;

    // Empty for a mark type without values.
    QVector<float> markValues(quint16 mark_type, const ZData::TScanPoint& point) const;
    // The values of a minus those of b, over the length of a's values. Impedance and admittance values
    // keep a's frequency and get b's reactance (or susceptance) and frequency appended, so that each
    // mark's element is read at its own frequency.
    QVector<float> markDeltaValues(quint16 mark_type, const ZData::TScanPoint& a,
                                   const ZData::TScanPoint& b) const;
    // with_sign writes every number with an explicit sign (the delta display).
    QString markText(quint16 mark_type, const QVector<float>& values, const QPointF& point,
                     bool with_sign) const;

    QVector<float> dataMagPhase(const ZData::TScanPoint& point) const;
    QVector<float> dataLogMagPhase(const ZData::TScanPoint& point) const;
    QVector<float> dataReIm(const ZData::TScanPoint& point) const;
    // |G| >= 1 gives infinity.
    QVector<float> dataSWR(const ZData::TScanPoint& point) const;
    // [R, X, f]; zeros with a warning for bad input or a non-finite result.
    QVector<float> dataImpedance(const ZData::TScanPoint& point) const;
    // [G, B, f] in siemens.
    QVector<float> dataAdmittance(const ZData::TScanPoint& point) const;
    QVector<float> dataAuto(const ZData::TScanPoint& point) const;

    QString textMagPhase(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textLogMagPhase(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textReIm(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textSWR(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textImpedance(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textAdmittance(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textLoss(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textDTF(const QVector<float>& values, const QPointF& point, bool with_sign) const;
    QString textAuto(const QVector<float>& values, const QPointF& point, bool with_sign) const;

    // c in pF: pF below 1000, nF below 1e6, else "Inf." (also for a value that is not finite).
    static QString capacitanceLine(float c, bool with_sign);
    // l in nH: nH below 1000, uH below 1e6, else "Inf." (also for a value that is not finite).
    static QString inductanceLine(float l, bool with_sign);

private:
    using ValueFunction = QVector<float> (HXDataMarkProcessor::*)(const ZData::TScanPoint&) const;
    using TextFunction = QString (HXDataMarkProcessor::*)(const QVector<float>&, const QPointF&, bool) const;

    quint16 chartType() const;
    // Whether the mark type's values are [R or G, X or B, f] here.
    bool isReactive(quint16 mark_type) const;
    float refResistance() const;

    ZHXChartView* _chart_view = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    QHash<quint16, std::function<QVector<float>(const ZData::TScanPoint&)>> _values;
    QHash<quint16, std::function<QString(const QVector<float>&, const QPointF&, bool)>> _texts;
};

} // namespace ZChart::HX
