#pragma once

#include "charts/TQ/config/TQConfigBase.h"
#include "charts/abstract/config/TConfigGridStep.h"

namespace ZChart::TQ::Config {

// Grid step and reference level of a reflectometer magnitude chart; the step is kept as an integer.
struct TQConfigGridStep : public ZChart::Config::TConfigGridStep<TQConfigBase, quint32> {
    using TConfigGridStep<TQConfigBase, quint32>::TConfigGridStep;
};

} // namespace ZChart::TQ::Config
