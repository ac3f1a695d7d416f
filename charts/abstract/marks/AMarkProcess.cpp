/*
 * Base of a mark's text strategy: it keeps the target mark and the host's mark processor, taken
 * once at construction and null when the mark has no host.
 */
#include "charts/abstract/marks/AMarkProcess.h"

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "core/common/ZAssert.h"

namespace ZChart::Marks {

AMarkProcess::AMarkProcess(AMark* target_mark)
    : _target_mark(target_mark),
      _processor(target_mark && target_mark->host() ? target_mark->host()->markProcessor() : nullptr)
{
    Z_ASSERT((_target_mark) != nullptr);
}

AMarkProcess::~AMarkProcess() = default;

MarkState* AMarkProcess::state() const
{
    return _target_mark ? _target_mark->markState() : nullptr;
}

} // namespace ZChart::Marks
