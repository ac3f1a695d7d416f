/*
 * Supplies the reflectometer specifics to the shared axes transformer: the data scan service it
 * registers, the tick label formats of each chart type and the circular chart scale, which comes
 * from the view.
 */
#include "charts/TQ/TQChartAxesTransformer.h"

#include "charts/TQ/TQPresetServices.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ {

TQChartAxesTransformer::TQChartAxesTransformer(ITQChartHost* chart_view) : TChartAxesTransformer(chart_view)
{
}

TQChartAxesTransformer::~TQChartAxesTransformer() = default;

void TQChartAxesTransformer::initFactoryMethods()
{
    _tq_ds = PresetServices::dataScan();
    Z_ASSERT((_tq_ds) != nullptr);
    registerShared(_tq_ds);
}

void TQChartAxesTransformer::labelFormats(quint16 chart_type, QString& x_format, QString& y_format) const
{
    using T = ETQChartType;
    // Both formats are cleared first, so SMITH, POLAR and END come back with empty formats.
    x_format.clear();
    y_format.clear();
    switch (T(chart_type)) {
    case T::PHASE:
    case T::DTF:
        // printf-style formats: X gets three decimals, e.g. 1234.567; PHASE and DTF label Y as
        // whole numbers, and the other linear charts give Y two decimals.
        x_format = QStringLiteral("%.3f");
        y_format = QStringLiteral("%i");
        break;
    case T::LIN_MAG:
    case T::LOG_MAG:
    case T::SWR:
    case T::LOSS:
    case T::IMP_ABS:
    case T::IMP_RE:
    case T::IMP_IM:
        x_format = QStringLiteral("%.3f");
        y_format = QStringLiteral("%.2f");
        break;
    case T::SMITH:
    case T::POLAR:
    case T::END:
        break;
    }
}

QSizeF TQChartAxesTransformer::circularScale() const
{
    return _chart_view->getCircularScale();
}

} // namespace ZChart::TQ
