#pragma once

#include <QString>

namespace ZChart::HX {

class HXDataMarkProcessor;
class ZHXChartView;
class ZHXMark;
class ZHXMarkState;

// The texts of a two-port mark (value, delta, label) and a delta mark's offset from the reference.
class AHXMarkProcess {
public:
    explicit AHXMarkProcess(ZHXMark* target_mark);
    virtual ~AHXMarkProcess();

    AHXMarkProcess(const AHXMarkProcess&) = delete;
    AHXMarkProcess& operator=(const AHXMarkProcess&) = delete;

    virtual void updateRefValues() = 0;
    virtual QString valueText() const = 0;
    virtual QString deltaText() const = 0;
    // The rows of the marks table: the name line with the position, the value text, two blank lines.
    virtual QString labelText() const = 0;

protected:
    ZHXMarkState* state() const;

    ZHXChartView* _chart_view = nullptr;
    ZHXMark* _target_mark = nullptr;
    HXDataMarkProcessor* _mark_processor = nullptr;
};

} // namespace ZChart::HX
