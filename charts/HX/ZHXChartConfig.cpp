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
    return channel <= quint16(ZData::HX::EHXScanChannels::S11) ? s11 : s21;
}

const QHash<quint16, QVector<EHXMarkType>>& markTypesTable()
{
    static const QHash<quint16, QVector<EHXMarkType>> table = [] {
        const QVector<EHXMarkType> circular = {M::TRACE, M::RE_IM, M::MAG,  M::LMAG,
                                               M::SWR,   M::IMPED, M::ADMIT};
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

ZHXChartConfig::ZHXChartConfig()
    : _dtf(std::make_unique<Config::HXConfigDTF>(QStringLiteral("DTF"))),
      _log_mag(std::make_unique<Config::HXConfigGridStep>(QStringLiteral("LOG_MAG"), 1.0)),
      _lin_mag(std::make_unique<Config::HXConfigGridStep>(QStringLiteral("LIN_MAG"), 1000.0)),
      _loss(std::make_unique<Config::HXConfigLoss>(QStringLiteral("LOSS"))),
      _smith(std::make_unique<Config::HXConfigSWRCircular>(QStringLiteral("SMITH"))),
      _polar(std::make_unique<Config::HXConfigSWRCircular>(QStringLiteral("POLAR"))),
      _swr(std::make_unique<Config::HXConfigSWRLine>(QStringLiteral("SWR"))),
      _lin_phase(std::make_unique<Config::HXConfigPhase>(QStringLiteral("LIN_PHASE"))),
      _imp_abs(std::make_unique<Config::HXConfigBase>(QStringLiteral("IMP_ABS"))),
      _imp_re(std::make_unique<Config::HXConfigBase>(QStringLiteral("IMP_RE"))),
      _imp_im(std::make_unique<Config::HXConfigBase>(QStringLiteral("IMP_IM")))
{
    _log_mag->setGridStep(20.0F);
    _log_mag->setRefLevel(-40.0);
    _log_mag->setRange(-100.0, 20.0);
    _lin_mag->setGridStep(200.0F);
    _lin_mag->setRefLevel(0.4);
    _lin_mag->setRange(-1.0, 0.2);
    _swr->setRange(1.0, 5.0);
    _lin_phase->setRange(-180.0, 180.0);
}

ZHXChartConfig::~ZHXChartConfig() = default;

Config::HXConfigGridStep* ZHXChartConfig::getGridStepConfig(quint16 type) const
{
    switch (EHXChartType(type)) {
    case T::LIN_MAG:
        return _lin_mag.get();
    case T::LOG_MAG:
        return _log_mag.get();
    default:
        Z_ASSERT(false);
        return nullptr;
    }
}

Config::HXConfigSWRCircular* ZHXChartConfig::getSWRCircularConfig(quint16 type) const
{
    switch (EHXChartType(type)) {
    case T::SMITH:
        return _smith.get();
    case T::POLAR:
        return _polar.get();
    default:
        Z_ASSERT(false);
        return nullptr;
    }
}

Config::HXConfigSWR* ZHXChartConfig::getSWRConfig(quint16 type) const
{
    switch (EHXChartType(type)) {
    case T::SMITH:
        return _smith.get();
    case T::POLAR:
        return _polar.get();
    case T::SWR:
        return _swr.get();
    default:
        Z_ASSERT(false);
        return nullptr;
    }
}

std::vector<EHXChartType> ZHXChartConfig::getChartTypes(quint16 scan_channel)
{
    std::vector<EHXChartType> chart_types = channelChartTypes(scan_channel);
    Z_ASSERT(!chart_types.empty());
    return chart_types;
}

QVector<EHXMarkType> ZHXChartConfig::getMarkTypes(quint16 type)
{
    QVector<EHXMarkType> mark_types = markTypesTable().value(type);
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

std::vector<ZCore::IComponentSettings*> ZHXChartConfig::savedRecords() const
{
    return {_dtf.get(),   _log_mag.get(), _lin_mag.get(), _loss.get(),
            _smith.get(), _polar.get(),   _swr.get(),     _lin_phase.get()};
}

void ZHXChartConfig::saveSettings(ZCore::ZSettings* settings)
{
    for (ZCore::IComponentSettings* record : savedRecords())
        record->saveSettings(settings);
}

void ZHXChartConfig::restoreSettings(ZCore::ZSettings* settings)
{
    for (ZCore::IComponentSettings* record : savedRecords())
        record->restoreSettings(settings);
    emit signalConfigChanged(EHXChartType(chart_type));
}

} // namespace ZChart::HX
