#include "charts/abstract/marks/AMarkSource.h"

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/IMarkHost.h"
#include "core/common/ZAssert.h"

namespace ZChart::Marks {

AMarkSource::AMarkSource(AMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
}

AMarkSource::~AMarkSource() = default;

QPointF AMarkSource::chartPointAt(int index) const
{
    const IMarkHost* host = _target_mark ? _target_mark->host() : nullptr;
    if (!host)
        return QPointF(0.0, 0.0);
    return host->seriesPointAt(_target_mark->getSeriesIndex(), index);
}

} // namespace ZChart::Marks
