/*
 * Binds the mark process to the base's processor as a TQDataMarkProcessor. dynamic_cast gives null
 * for any other processor type, and the assert flags it.
 */
#include "charts/TQ/marks/ATQMarkProcess.h"

#include "charts/TQ/TQDataMarkProcessor.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::TQ {

ATQMarkProcess::ATQMarkProcess(ZTQMark* target_mark)
    : AMarkProcess(target_mark), _mark_processor(dynamic_cast<TQDataMarkProcessor*>(_processor))
{
    Z_ASSERT((_mark_processor) != nullptr);
}

ATQMarkProcess::~ATQMarkProcess() = default;

} // namespace ZChart::TQ
