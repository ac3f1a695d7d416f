/*
 * Holds the configuration records of one view and builds, once each, the static lists of chart
 * types and of the mark types each chart type offers. Settings go through the shared records, and
 * a restore announces the chart type it restored.
 */
#include "charts/TQ/ZTQChartConfig.h"

#include "core/common/ZAssert.h"

namespace ZChart::TQ {

namespace {

using T = ETQChartType;
using M = ETQMarkType;

// Indexed by chart type.
const std::vector<QVector<ETQMarkType>>& markTypesTable()
{
    // Built on first use. SMITH and POLAR get seven types, and DTF and LOSS get their own lists.
    // Every other type gets the seven plus MIN_VALUE and MAX_VALUE, e.g. LOG_MAG gets nine.
    static const std::vector<QVector<ETQMarkType>> table = [] {
        const QVector<ETQMarkType> circular = {M::TRACE, M::RE_IM, M::MAG,  M::LMAG,
                                               M::SWR,   M::IMPED, M::ADMIT};
        const QVector<ETQMarkType> linear = circular + QVector<ETQMarkType>{M::MIN_VALUE, M::MAX_VALUE};
        std::vector<QVector<ETQMarkType>> types(size_t(T::END), linear);
        types[size_t(T::SMITH)] = circular;
        types[size_t(T::POLAR)] = circular;
        types[size_t(T::DTF)] = {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE};
        types[size_t(T::LOSS)] = {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE};
        return types;
    }();
    return table;
}

} // namespace

ZTQChartConfig::ZTQChartConfig() = default;

ZTQChartConfig::~ZTQChartConfig() = default;

std::vector<ETQChartType> ZTQChartConfig::getChartTypes()
{
    static const std::vector<ETQChartType> chart_types = [] {
        std::vector<ETQChartType> types;
        // Fills 0 to 10 in ascending order; the result is returned by value, so each call gets its
        // own copy.
        for (quint16 type = 0; type < quint16(T::END); ++type)
            types.push_back(ETQChartType(type));
        return types;
    }();
    return chart_types;
}

QVector<ETQMarkType> ZTQChartConfig::getMarkTypes(quint16 type)
{
    const auto& table = markTypesTable();
    // A type of 11 or more falls outside the table and yields the empty list.
    QVector<ETQMarkType> mark_types = type < table.size() ? table[type] : QVector<ETQMarkType>();
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

void ZTQChartConfig::saveSettings(ZCore::ZSettings* settings)
{
    saveRecords(settings);
}

void ZTQChartConfig::restoreSettings(ZCore::ZSettings* settings)
{
    restoreRecords(settings);
    // Emitted only after the records are restored, so listeners read the restored configuration.
    emit signalConfigChanged(ETQChartType(getChartType()));
}

} // namespace ZChart::TQ
