#pragma once

#include "charts/abstract/marks/AMarkSource.h"

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;

// The data under a two-port mark: the live scan or a stored trace, on a scan channel; without a channel,
// on the view's.
class AHXMarkSource : public Marks::AMarkSource {
public:
    explicit AHXMarkSource(ZHXMark* target_mark);
    ~AHXMarkSource() override;

    // A zero point where there is no data; the index is limited to the data.
    virtual ZData::TScanPoint scanPointAt(quint16 channel, int index) const = 0;
    virtual bool hasPoint(quint16 channel, int index) const = 0;
    ZData::TScanPoint scanPointAt(int index) const override;
    bool hasPoint(int index) const override;

protected:
    ZHXChartView* _chart_view = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;

private:
    quint16 channel() const;
};

} // namespace ZChart::HX
