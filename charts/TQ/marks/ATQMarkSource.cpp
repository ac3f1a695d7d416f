/*
 * Gives each reflectometer mark source the preset data scan service, read once at construction.
 * The assert flags its absence, and the pointer then stays null.
 */
#include "charts/TQ/marks/ATQMarkSource.h"

#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::TQ {

ATQMarkSource::ATQMarkSource(ZTQMark* target_mark)
    : AMarkSource(target_mark), _tq_ds(PresetServices::dataScan())
{
    Z_ASSERT((_tq_ds) != nullptr);
}

ATQMarkSource::~ATQMarkSource() = default;

} // namespace ZChart::TQ
