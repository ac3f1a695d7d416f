/*
 * Answers the shared mark processor's questions from the reflectometer view and its data scan
 * service: the current chart type, the reference resistance, the loss and DTF units, and the label
 * text of automatic marks on the impedance charts. Each answer falls back to a default when the
 * view, its configuration or the service is missing.
 */
#include "charts/TQ/TQDataMarkProcessor.h"

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ITQChartHost.h"
#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "core/common/ZAssert.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ {

namespace {
// Reference resistance used when no data scan service was found.
constexpr float MARK_DEFAULT_Z0 = 50.0F;
// The same value ITQChartHost reports when there is no configuration.
constexpr quint16 NO_CHART_TYPE = 0xFFFF;
} // namespace

TQDataMarkProcessor::TQDataMarkProcessor(ITQChartHost* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

TQDataMarkProcessor::~TQDataMarkProcessor() = default;

void TQDataMarkProcessor::initFactoryMethods()
{
    _tq_ds = PresetServices::dataScan();
    Z_ASSERT((_tq_ds) != nullptr);
    registerMarkTypes();
}

quint16 TQDataMarkProcessor::chartType() const
{
    return _chart_view ? _chart_view->getChartType() : NO_CHART_TYPE;
}

float TQDataMarkProcessor::refResistance() const
{
    return _tq_ds ? _tq_ds->getRefResistance() : MARK_DEFAULT_Z0;
}

std::optional<QString> TQDataMarkProcessor::lossUnits() const
{
    const ZTQChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config)
        return std::nullopt;
    // The loss configuration's domain number is read as an ETQLossType, e.g. 1 gives the unit of
    // DB_PER_METER.
    return EnumPrinter::toUnits(ETQLossType(config->getLossConfig()->getDomain()));
}

std::optional<std::pair<QString, QString>> TQDataMarkProcessor::dtfDomainTexts() const
{
    const ZTQChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config)
        return std::nullopt;
    const auto domain = ETQDTFDomain(config->getDTFConfig()->getDomain());
    // The domain's name comes first in the pair and its unit second.
    return std::make_pair(EnumPrinter::toString(domain), EnumPrinter::toUnits(domain));
}

QString TQDataMarkProcessor::textAutoOther(quint16 chart_type, const QVector<float>&, const QPointF& point,
                                           bool with_sign) const
{
    switch (ETQChartType(chart_type)) {
    case ETQChartType::IMP_ABS:
    case ETQChartType::IMP_RE:
    case ETQChartType::IMP_IM:
        // The other chart types have no automatic value here and show the no-data text.
        return textChartResistance(point, with_sign);
    default:
        return Marks::markNoDataText();
    }
}

} // namespace ZChart::TQ
