#pragma once

#include "core/services/abstract/ds/AScanStateStep.h"

namespace ZData::DS {

// Electrical delay of the data scan's setting: turns the phase by 2 pi f tau.
class AElDelayStep : public AScanStateStep {
public:
    void execute(QVector<ZData::TScanPoint>& data) override;

protected:
    using AScanStateStep::AScanStateStep;
};

} // namespace ZData::DS
