#pragma once

#include "charts/abstract/ChartConversions.h"
#include "charts/abstract/Reflection.h"
#include "core/common/IFactoryMethod.h"
#include "core/common/ZAssert.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/TScanPoint.h"

#include <QHash>
#include <QPointF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>

namespace ZChart::Abstract {

// Turns the points of a vector mode's sweep into the points its chart view draws for a chart type.
// ViewT gives the chart configuration (getConfig, null while the view is unloaded); ChartTypeT names the
// chart types the vector modes share (SMITH .. IMP_IM); LossTypeT has DB_PER_METER. The mode resolves
// its data scan service in initFactoryMethods and registers the shared converters with it. A mode whose
// points are not vector points names their type and uses only the converter table (convertEach).
template <typename ViewT, typename ChartTypeT, typename LossTypeT, typename PointT = ZData::TScanPoint>
class TChartScanDataProcessor : public ZCore::IFactoryMethod {
public:
    static constexpr int DTF_PEAKS = ChartConversions::DTF_PEAKS;

    explicit TChartScanDataProcessor(ViewT* chart_view) : _chart_view(chart_view)
    {
        Z_ASSERT((_chart_view) != nullptr);
    }

    // DTF transforms and resizes the input in place (the caller passes a copy it owns) and sizes the
    // output itself; every other type writes into an output the caller has sized to the input, and a
    // type without a converter leaves it as it is. X is the frequency in Hz, except for SMITH, POLAR
    // and DTF.
    void process(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output, quint16 chart_type) const
    {
        if (chart_type == quint16(ChartTypeT::DTF)) {
            transformDTF(input);
            // Without a view there is nothing to measure the curve against.
            if (const auto* config = _chart_view ? _chart_view->getConfig() : nullptr)
                ChartConversions::dtfCurve(input, *config->getDTFConfig(), *config->getDTFConfig(), output);
            return;
        }
        if (!_chart_view || !_chart_view->getConfig())
            return;
        convertEach(input, output, chart_type);
    }

    // The ten highest peaks of the visible DTF window, highest first; each removes the points within
    // 7.5 % of the window around it before the next search.
    void findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const
    {
        const auto* config = _chart_view ? _chart_view->getConfig() : nullptr;
        if (!config) {
            out.fill(0, DTF_PEAKS);
            return;
        }
        ChartConversions::findDTFPeaks(points, *config->getDTFConfig(), out);
    }

    static void transformDTF(QVector<ZData::TScanPoint>& points) { ChartConversions::transformDTF(points); }

    // Unless the type is DTF, SMITH or POLAR, X in Hz becomes MHz plus 1e-9 per point index, so that
    // points of equal frequency stay apart on the axis.
    static void toMegahertzX(QVector<QPointF>& points, quint16 chart_type)
    {
        if (chart_type != quint16(ChartTypeT::DTF) && chart_type != quint16(ChartTypeT::SMITH) &&
            chart_type != quint16(ChartTypeT::POLAR))
            ChartConversions::toMegahertzX(points);
    }

protected:
    using Converter = std::function<QPointF(const PointT&)>;

    // Point i of the output becomes the chart type's converter applied to point i of the input, over
    // the shorter of the two; a type without a converter leaves the output as it is.
    void convertEach(const QVector<PointT>& input, QVector<QPointF>& output, quint16 chart_type) const
    {
        const auto entry = _converters.constFind(chart_type);
        if (entry == _converters.constEnd())
            return;
        const Converter& convert = *entry;
        const int count = std::min(input.size(), output.size());
        for (int i = 0; i < count; ++i)
            output[i] = convert(input[i]);
    }

    // The converters of the shared chart types; the impedances refer to the data scan's reference
    // resistance (50 Ohm without a data scan).
    void registerConverters(const ZData::Abstract::ASweepDataScan* data_scan)
    {
        using T = ChartTypeT;
        namespace R = Reflection;
        _data_scan = data_scan;
        const auto hz = [](const ZData::TScanPoint& p) { return double(p.frequency); };
        const Converter circular = [](const ZData::TScanPoint& p) {
            return ChartConversions::circular(p.value);
        };
        _converters.clear();
        _converters.insert(quint16(T::LOG_MAG), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(hz(p),
                           ChartConversions::clampY(ChartConversions::logMagnitude(R::magnitude(p.value)),
                                                    *config()->getLogMagConfig()));
        });
        _converters.insert(quint16(T::LIN_MAG), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(
                hz(p), ChartConversions::clampY(double(R::magnitude(p.value)), *config()->getLinMagConfig()));
        });
        _converters.insert(quint16(T::PHASE), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(hz(p), ChartConversions::clampY(double(R::phaseDegrees(p.value)),
                                                           *config()->getPhaseConfig()));
        });
        _converters.insert(quint16(T::SWR), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(hz(p), ChartConversions::swr(R::magnitude(p.value),
                                                        *config()->getSWRConfig(quint16(ChartTypeT::SWR))));
        });
        _converters.insert(quint16(T::SMITH), circular);
        _converters.insert(quint16(T::POLAR), circular);
        _converters.insert(quint16(T::LOSS), [this, hz](const ZData::TScanPoint& p) {
            const auto* loss = config()->getLossConfig();
            return QPointF(hz(p),
                           ChartConversions::loss(R::magnitude(p.value),
                                                  loss->getDomain() == quint16(LossTypeT::DB_PER_METER),
                                                  loss->getCableLength()));
        });
        _converters.insert(quint16(T::IMP_ABS), [this, hz](const ZData::TScanPoint& p) {
            const std::complex<float> z = R::impedance(p.value, refResistance());
            return QPointF(hz(p), double(std::hypot(z.real(), z.imag())));
        });
        _converters.insert(quint16(T::IMP_RE), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(hz(p), double(R::impedance(p.value, refResistance()).real()));
        });
        _converters.insert(quint16(T::IMP_IM), [this, hz](const ZData::TScanPoint& p) {
            return QPointF(hz(p), double(R::impedance(p.value, refResistance()).imag()));
        });
    }

    auto* config() const { return _chart_view->getConfig(); }
    float refResistance() const { return _data_scan ? _data_scan->getRefResistance() : DEFAULT_Z0; }

    ViewT* _chart_view = nullptr;
    QHash<quint16, Converter> _converters;

private:
    static constexpr float DEFAULT_Z0 = 50.0F;

    const ZData::Abstract::ASweepDataScan* _data_scan = nullptr;
};

} // namespace ZChart::Abstract
