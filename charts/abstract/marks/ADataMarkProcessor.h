#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/services/abstract/TScanPoint.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace ZChart::Marks {

// The text a mark shows when it has no data.
QString markNoDataText();

// What a mark on a vector chart reports of the point under it (values by mark type) and the lines of its
// label: 20 characters each, label, blank fill, value and unit. The modes number their mark types and
// their chart types SMITH .. LOSS alike; a mode adds the chart types of its own to the automatic marks.
class ADataMarkProcessor : public ZCore::IFactoryMethod {
public:
    // A mark position at or left of this X stands for no position.
    static constexpr double NO_POSITION_X = -1e9;
    static constexpr int LINE_WIDTH = 20;
    // Length of the delta values of an impedance or admittance mark: [dR, dX, f, X of b, f of b].
    static constexpr int REACTIVE_DELTA_SIZE = 5;

    ~ADataMarkProcessor() override;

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
    // [R, X, f].
    virtual QVector<float> dataImpedance(const ZData::TScanPoint& point) const;
    // [G, B, f] in siemens.
    QVector<float> dataAdmittance(const ZData::TScanPoint& point) const;
    // By the chart type: the values of the mark type the chart shows.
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
    // One line of label, value and unit, 20 characters at least.
    static QString line(const QString& label, const QString& value, const QString& unit);
    // Two decimals unless said otherwise; with_sign adds "+" to positive numbers.
    static QString number(double x, bool with_sign, int precision = 2);

protected:
    ADataMarkProcessor();

    // Fills both tables with the rows every vector mode shares.
    void registerMarkTypes();

    // The view's chart type; 0xFFFF without a view.
    virtual quint16 chartType() const = 0;
    // The data scan's reference resistance; 50 Ohm without a data scan.
    virtual float refResistance() const = 0;
    // Unit of the loss chart's scale; none without a configuration.
    virtual std::optional<QString> lossUnits() const = 0;
    // Name and unit of the DTF chart's domain; none without a configuration.
    virtual std::optional<std::pair<QString, QString>> dtfDomainTexts() const = 0;
    // Automatic marks on the mode's own chart types (beyond SMITH .. LOSS).
    virtual QVector<float> dataAutoOther(quint16 chart_type, const ZData::TScanPoint& point) const;
    virtual QString textAutoOther(quint16 chart_type, const QVector<float>& values, const QPointF& point,
                                  bool with_sign) const;

    // The one-line readout of an impedance chart: "R:" with the chart's Y in Ohm.
    QString textChartResistance(const QPointF& point, bool with_sign) const;
    static bool hasPosition(const QPointF& point) { return point.x() > NO_POSITION_X; }

private:
    using ValueFunction = QVector<float> (ADataMarkProcessor::*)(const ZData::TScanPoint&) const;
    using TextFunction = QString (ADataMarkProcessor::*)(const QVector<float>&, const QPointF&, bool) const;

    // Whether the mark type's values are [R or G, X or B, f] here.
    bool isReactive(quint16 mark_type) const;

    QHash<quint16, std::function<QVector<float>(const ZData::TScanPoint&)>> _values;
    QHash<quint16, std::function<QString(const QVector<float>&, const QPointF&, bool)>> _texts;
};

} // namespace ZChart::Marks
