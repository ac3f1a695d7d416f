#pragma once

#include "charts/abstract/marks/AMarkProcess.h"

namespace ZChart::TQ {

class TQDataMarkProcessor;
class ZTQMark;

// The texts of a reflectometer mark (value, delta, label) and a delta mark's offset from the reference.
class ATQMarkProcess : public Marks::AMarkProcess {
public:
    explicit ATQMarkProcess(ZTQMark* target_mark);
    ~ATQMarkProcess() override;

protected:
    TQDataMarkProcessor* _mark_processor = nullptr;
};

} // namespace ZChart::TQ
