#pragma once

#include "charts/abstract/marks/AMarkSource.h"

namespace ZData::TQ {
class STQDataScan;
}

namespace ZChart::TQ {

class ZTQMark;

// The data under a reflectometer mark: the live scan or a stored trace.
class ATQMarkSource : public Marks::AMarkSource {
public:
    explicit ATQMarkSource(ZTQMark* target_mark);
    ~ATQMarkSource() override;

protected:
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
};

} // namespace ZChart::TQ
