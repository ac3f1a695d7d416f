/*
 * Maps the shared quint16 numbering to texts. Mark types and DTF domain names come from
 * translation ids, and units and axis titles from fields of the translation registry. A value past
 * a table's end gives no text, which print turns into the unknown-value warning.
 */
#include "charts/abstract/ChartVocabulary.h"

#include "core/managers/TranslateRegistry.h"

#include <iterator>

namespace ZChart::ChartVocabulary {

namespace {

template <typename Table> std::optional<QString> translated(const Table& keys, quint16 value)
{
    // The table's length is its upper bound, and each entry's position is its number. Inserting or
    // reordering entries renumbers every later value.
    if (value >= std::size(keys))
        return std::nullopt;
    return qtTrId(keys[value]);
}

// The registry's texts are read at call time so a language switch shows at the next call.
template <size_t N>
std::optional<QString> fromRegistry(QString ZCore::LM::TranslateRegistry::*const (&fields)[N], quint16 value)
{
    if (value >= N)
        return std::nullopt;
    // Reads the member that the pointer selects from the registry's single instance.
    return ZCore::LM::TranslateRegistry::instance().*fields[value];
}

using R = ZCore::LM::TranslateRegistry;

} // namespace

std::optional<QString> markTypeName(quint16 value)
{
    static const char* const keys[] = {
        "wb_mark_type_trace",    "wb_mark_type_re_im",     "wb_mark_type_mag",
        "wb_mark_type_lmag",     "wb_mark_type_swr",       "wb_mark_type_imped",
        "wb_mark_type_admit",    "wb_mark_type_loss",      "wb_mark_type_dtf_point",
        "wb_mark_type_dtf_peak", "wb_mark_type_min_value", "wb_mark_type_max_value"};
    return translated(keys, value);
}

std::optional<QString> dtfDomainName(quint16 value)
{
    static const char* const keys[] = {"wb_dtf_time", "wb_dtf_distance"};
    return translated(keys, value);
}

std::optional<QString> dtfDomainUnits(quint16 value)
{
    // Index 0 is nanoseconds and 1 is metres, in the same order as dtfDomainName's time and
    // distance.
    static QString R::*const fields[] = {&R::units_nano_second, &R::units_meter};
    return fromRegistry(fields, value);
}

std::optional<QString> lossUnits(quint16 value)
{
    static QString R::*const fields[] = {&R::units_decibel, &R::units_decibel_per_meter};
    return fromRegistry(fields, value);
}

std::optional<QString> targetUnits(quint16 value)
{
    static QString R::*const fields[] = {&R::units_mega_hertz, &R::units_nano_second, &R::units_meter};
    return fromRegistry(fields, value);
}

std::optional<QString> targetLabel(quint16 value)
{
    static QString R::*const fields[] = {&R::axis_title_frequency, &R::axis_title_time,
                                         &R::axis_title_distance};
    return fromRegistry(fields, value);
}

} // namespace ZChart::ChartVocabulary
