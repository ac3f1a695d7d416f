#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QtGlobal>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;

// The data under a two-port mark: the live scan or a stored trace.
class AHXMarkSource {
public:
    explicit AHXMarkSource(ZHXMark* target_mark);
    virtual ~AHXMarkSource();

    AHXMarkSource(const AHXMarkSource&) = delete;
    AHXMarkSource& operator=(const AHXMarkSource&) = delete;

    // A zero point where there is no data; the index is limited to the data.
    virtual ZData::TScanPoint scanPointAt(quint16 channel, int index) const = 0;
    virtual bool hasPoint(quint16 channel, int index) const = 0;
    // The point of the mark's series in chart values.
    virtual QPointF chartPointAt(int index) const;
    // MHz.
    virtual double rangeStart() const = 0;
    virtual double rangeStop() const = 0;
    virtual double rangeSpan() const = 0;
    virtual int pointCount() const = 0;

protected:
    ZHXChartView* _chart_view = nullptr;
    ZHXMark* _target_mark = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
};

} // namespace ZChart::HX
