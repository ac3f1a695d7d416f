#pragma once

#include "core/services/abstract/ds/AScanStateStep.h"

namespace ZData::DS {

// Renormalises the values from 50 ohms to the data scan's reference resistance.
class ARefResistStep : public AScanStateStep {
public:
    void execute(QVector<ZData::TScanPoint>& data) override;

protected:
    using AScanStateStep::AScanStateStep;
};

} // namespace ZData::DS
