#include "core/services/TQ/cal/STQCalibration.h"

namespace ZData::TQ {

STQCalibration::STQCalibration()
{
    STQCalibration::unloadResources();
}

QString STQCalibration::tag() const
{
    return QStringLiteral("STQCalibration");
}

void STQCalibration::applyCalibration(QVector<ZData::TScanPoint>& /*points*/, quint16 /*start_idx*/,
                                      quint16 /*length*/)
{
}

} // namespace ZData::TQ
