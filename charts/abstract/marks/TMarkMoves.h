#pragma once

#include "charts/abstract/marks/AMarkSource.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "charts/abstract/marks/MarkIndex.h"
#include "charts/abstract/marks/MarkState.h"

#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ZChart::Marks {

// Keeps the mark on a frequency point; values in MHz. Every chart type but DTF. BaseT is the mode's
// move strategy base (an AMarkMove).
template <class BaseT> class TMarkMoveFreq : public BaseT {
public:
    using BaseT::BaseT;

    void restorePosition() override
    {
        if (MarkState* own = this->state())
            setIndex(indexOfValue(own->getFreq().mhz()));
    }

    // The frequency of the point at the index. Without data (no sweep yet, the link lost) a mark whose
    // frequency lies on the range at that index keeps it, any other takes the range's grid frequency there
    // (a range that left the mark puts it on its nearest end); without points the mark keeps its frequency.
    void syncFromIndex() override
    {
        MarkState* own = this->state();
        const AMarkSource* data = this->source();
        if (!own || !data)
            return;
        const int index = own->getFreqIdx();
        const double hz = data->hasPoint(index) ? double(data->scanPointAt(index).frequency) : 0.0;
        if (hz > 0.0 && std::isfinite(hz)) {
            own->setFreq(ZCore::TFrequency(hz));
            return;
        }
        if (own->getFreq().hz() > 0.0 && isOnRange() && indexOfValue(own->getFreq().mhz()) == index)
            return;
        if (const std::optional<double> mhz = data->gridFrequency(index))
            own->setFreq(ZCore::TFrequency(*mhz * 1e6));
    }

    bool isInsideAxes() const override
    {
        const MarkState* own = this->state();
        const IMarkHost* view = this->host();
        const QtCharts::QValueAxis* x = view ? view->markAxisX() : nullptr;
        const QtCharts::QValueAxis* y = view ? view->markAxisY() : nullptr;
        if (!own || !x || !y)
            return false;
        const auto [wx, wy] = own->getFreqWindow();
        return insideWindow(own->getPoint().x(), own->getPoint().y(), x->min(), x->max(), y->min(), y->max(),
                            wx, wy);
    }

    int indexOfValue(double value) const override
    {
        const AMarkSource* data = this->source();
        return data ? frequencyIndex(value, data->rangeStart(), data->rangeStop(), data->pointCount()) : 0;
    }

    double axisRatio() const override
    {
        const AMarkSource* data = this->source();
        return data ? (getPosition() - data->rangeStart()) / data->rangeSpan() : 0.0;
    }

    double valueAtRatio(double ratio) const override
    {
        const AMarkSource* data = this->source();
        return data ? data->rangeSpan() * ratio + data->rangeStart() : 0.0;
    }

    void setIndex(int index) override
    {
        MarkState* own = this->state();
        if (!own)
            return;
        const AMarkSource* data = this->source();
        const int last = data ? data->pointCount() - 1 : -1;
        own->setFreqIdx(std::max(std::min(index, last), 0));
    }

    int getIndex() const override
    {
        const MarkState* own = this->state();
        return own ? own->getFreqIdx() : -1;
    }

    double getPosition() const override
    {
        const MarkState* own = this->state();
        return own ? own->getFreq().mhz() : 0.0;
    }

    double getOffset() const override
    {
        const MarkState* own = this->state();
        return own ? own->getFreqOffset() : 0.0;
    }

protected:
    void setOffset(double offset) override
    {
        if (MarkState* own = this->state())
            own->setFreqOffset(offset);
    }

private:
    // The mark's frequency lies on its data's range.
    bool isOnRange() const
    {
        const MarkState* own = this->state();
        const AMarkSource* data = this->source();
        return own && data && data->placesMark(own->getFreq().mhz());
    }
};

// Keeps the mark on a point of the transformed distance-to-fault curve, whose length is the smallest
// power of two not below the point count; values in the DTF domain's units.
template <class BaseT> class TMarkMoveDTF : public BaseT {
public:
    // The automatic DTF peak mark: its index comes from the peaks, never from a position.
    static constexpr quint16 DTF_PEAK_TYPE = 9;

    using BaseT::BaseT;

    void restorePosition() override
    {
        MarkState* own = this->state();
        if (!own || own->getType() == DTF_PEAK_TYPE)
            return;
        setIndex(indexOfValue(own->getDTF()));
    }

    void syncFromIndex() override
    {
        MarkState* own = this->state();
        const AMarkSource* data = this->source();
        if (own && data)
            own->setDTF(data->chartPointAt(own->getDTFIdx()).x());
    }

    bool isInsideAxes() const override
    {
        const MarkState* own = this->state();
        const IMarkHost* view = this->host();
        const QtCharts::QValueAxis* y = view ? view->markAxisY() : nullptr;
        if (!own || !y)
            return false;
        double x0 = 0.0;
        double x1 = 0.0;
        view->dtfRange(x0, x1);
        const auto [wx, wy] = own->getDTFWindow();
        return insideWindow(own->getPoint().x(), own->getPoint().y(), x0, x1, y->min(), y->max(), wx, wy);
    }

    int indexOfValue(double value) const override
    {
        const AMarkSource* data = this->source();
        if (!data)
            return 0;
        double lo = 0.0;
        double hi = 0.0;
        axisLimits(lo, hi);
        return dtfIndex(value, lo, hi, data->pointCount());
    }

    double axisRatio() const override
    {
        double lo = 0.0;
        double hi = 0.0;
        axisLimits(lo, hi);
        return (getPosition() - lo) / (hi - lo);
    }

    double valueAtRatio(double ratio) const override
    {
        double lo = 0.0;
        double hi = 0.0;
        axisLimits(lo, hi);
        return (hi - lo) * ratio + lo;
    }

    void setIndex(int index) override
    {
        const AMarkSource* data = this->source();
        const int length = data ? dtfLength(data->pointCount()) : 0;
        if (MarkState* own = this->state())
            own->setDTFIdx(std::max(std::min(index, length - 1), 0));
    }

    int getIndex() const override
    {
        const MarkState* own = this->state();
        return own ? own->getDTFIdx() : -1;
    }

    double getPosition() const override
    {
        const MarkState* own = this->state();
        return own ? own->getDTF() : 0.0;
    }

    double getOffset() const override
    {
        const MarkState* own = this->state();
        return own ? own->getDTFOffset() : 0.0;
    }

protected:
    void setOffset(double offset) override
    {
        if (MarkState* own = this->state())
            own->setDTFOffset(offset);
    }

private:
    void axisLimits(double& lo, double& hi) const
    {
        lo = 0.0;
        hi = 0.0;
        if (const IMarkHost* view = this->host())
            view->dtfAxisLimits(lo, hi);
    }
};

} // namespace ZChart::Marks
