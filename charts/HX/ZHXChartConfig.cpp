/*
 * Builds two lookup tables once, on first use: the chart types each scan channel offers, and the
 * mark types each chart type offers. The static getters return copies of the tables and assert
 * when a lookup comes back empty. Saving and restoring only pass the config records to the base.
 * After a restore, the config emits the restored chart type so that listeners rebuild for it.
 * Views use the static lists to check and offer choices.
 */
#include "charts/HX/ZHXChartConfig.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/EHXScanChannels.h"

#include <QHash>

namespace ZChart::HX {

namespace {

using T = EHXChartType;
using M = EHXMarkType;

const std::vector<EHXChartType>& channelChartTypes(quint16 channel)
{
    static const std::vector<EHXChartType> s11 = {T::SMITH,   T::POLAR,  T::PHASE, T::LIN_MAG,
                                                  T::LOG_MAG, T::SWR,    T::DTF,   T::LOSS,
                                                  T::IMP_ABS, T::IMP_RE, T::IMP_IM};
    static const std::vector<EHXChartType> s21 = {T::PHASE, T::UNWRAP_PHASE, T::LIN_MAG, T::LOG_MAG,
                                                  T::GROUP_DELAY};
    // Any channel up to S11's value gets the S11 list, and every larger value gets the S21 list,
    // including BOTH or an unknown number.
    return channel <= quint16(ZData::HX::EHXScanChannels::S11) ? s11 : s21;
}

const QHash<quint16, QVector<EHXMarkType>>& markTypesTable()
{
    static const QHash<quint16, QVector<EHXMarkType>> table = [] {
        const QVector<EHXMarkType> circular = {M::TRACE, M::RE_IM, M::MAG,  M::LMAG,
                                               M::SWR,   M::IMPED, M::ADMIT};
        // Linear charts offer the seven circular marks plus min and max, nine in all.
        const QVector<EHXMarkType> linear = circular + QVector<EHXMarkType>{M::MIN_VALUE, M::MAX_VALUE};
        QHash<quint16, QVector<EHXMarkType>> types;
        for (T type : {T::SMITH, T::POLAR})
            types.insert(quint16(type), circular);
        for (T type :
             {T::PHASE, T::LIN_MAG, T::LOG_MAG, T::SWR, T::UNWRAP_PHASE, T::IMP_ABS, T::IMP_RE, T::IMP_IM})
            types.insert(quint16(type), linear);
        types.insert(quint16(T::DTF), {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE});
        types.insert(quint16(T::LOSS), {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE});
        types.insert(quint16(T::GROUP_DELAY), {M::TRACE, M::MIN_VALUE, M::MAX_VALUE});
        return types;
    }();
    return table;
}

} // namespace

ZHXChartConfig::ZHXChartConfig() = default;

ZHXChartConfig::~ZHXChartConfig() = default;

std::vector<EHXChartType> ZHXChartConfig::getChartTypes(quint16 scan_channel)
{
    std::vector<EHXChartType> chart_types = channelChartTypes(scan_channel);
    Z_ASSERT(!chart_types.empty());
    return chart_types;
}

QVector<EHXMarkType> ZHXChartConfig::getMarkTypes(quint16 type)
{
    // value() gives an empty vector for a type missing from the table, such as END, and the
    // assertion then reports it.
    QVector<EHXMarkType> mark_types = markTypesTable().value(type);
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

void ZHXChartConfig::saveSettings(ZCore::ZSettings* settings)
{
    saveRecords(settings);
}

void ZHXChartConfig::restoreSettings(ZCore::ZSettings* settings)
{
    restoreRecords(settings);
    // The signal comes after the records are restored, so listeners see the profile's chart type
    // and not the one before it.
    emit signalConfigChanged(EHXChartType(getChartType()));
}

} // namespace ZChart::HX
