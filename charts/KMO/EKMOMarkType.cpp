/*
 * Maps a spectrum mark type to its translated text.
 */
#include "charts/KMO/EKMOMarkType.h"

#include <iterator>

namespace EnumPrinter {

template <> QString toString<ZChart::KMO::EKMOMarkType>(ZChart::KMO::EKMOMarkType value)
{
    // Indexed by the mark type's number.
    static const char* const keys[] = {"wb_mark_type_trace", "wb_mark_type_min_value",
                                       "wb_mark_type_max_value"};
    const auto index = size_t(value);
    // The key table is indexed by the type's number. For example, MAX_VALUE is 2, which is below
    // the size 3, so it uses keys[2]; a value of 3 gives the unknown text.
    return index < std::size(keys) ? qtTrId(keys[index]) : unknown(value);
}

} // namespace EnumPrinter
