/*
 * Gives each device type two names, a key string and a display name for the user. Both come from
 * one table, and a type missing from it gets "DEFAULT" and "Default".
 */
#include "core/managers/dm/EDeviceTypes.h"

#include <QHash>

namespace {

struct TTypeNames {
    const char* key;
    const char* display_name;
};

const char* const DEFAULT_KEY = "DEFAULT";
const char* const DEFAULT_DISPLAY_NAME = "Default";

// Built once on first call as a function-local static and only read after.
const QHash<uint16_t, TTypeNames>& typeNames()
{
    using E = ZData::EDeviceTypes;
    // Many types share the DEFAULT key and differ only in display name; some keys contain spaces
    // and equal their display names, so a key is not always an identifier.
    static const QHash<uint16_t, TTypeNames> names = {
        {uint16_t(E::TQ_ALPHA), {"TQ_ALPHA", "Tovrek TQ Alpha"}},
        {uint16_t(E::TQ_BETA), {"TQ_BETA", "Tovrek TQ Beta"}},
        {uint16_t(E::KMO_G2_FINDER), {DEFAULT_KEY, "Tovrek KMO-G2-Finder"}},
        {uint16_t(E::KMO_G2_FINDER_P), {DEFAULT_KEY, "Tovrek KMO-G2-Finder [P]"}},
        {uint16_t(E::KMO_TG_G2S), {DEFAULT_KEY, "Tovrek KMO-TG-G2S"}},
        {uint16_t(E::GENSIG_S), {DEFAULT_KEY, "Tovrek Gensig-S"}},
        {uint16_t(E::GENSIG_R), {DEFAULT_KEY, "Tovrek Gensig-R"}},
        {uint16_t(E::RESP), {DEFAULT_KEY, "Tovrek Resp"}},
        {uint16_t(E::VNA_QF), {"VNA_QF", "Tovrek VNA-QF"}},
        {uint16_t(E::VNA_HX1), {"VNA_HX1", "Tovrek VNA-HX1"}},
        {uint16_t(E::RADKIT_V1D), {DEFAULT_KEY, "Tovrek Radkit-V1D"}},
        {uint16_t(E::RADKIT_V2D), {DEFAULT_KEY, "Tovrek Radkit-V2D"}},
        {uint16_t(E::KMO_G3), {"KMO_G3", "Tovrek G3"}},
        {uint16_t(E::VNA_HX1_M), {"VNA_HX1_M", "Tovrek VNA-HX1-M"}},
        {uint16_t(E::KMO_G3_MK2), {"KMO_G3_MK2", "Tovrek G3-Mk2"}},
        {uint16_t(E::KMO_TYPE_120), {DEFAULT_KEY, DEFAULT_DISPLAY_NAME}},
        {uint16_t(E::KMO_G3M), {"Tovrek G3m", "Tovrek G3m"}},
        {uint16_t(E::KMO_TYPE_129), {DEFAULT_KEY, DEFAULT_DISPLAY_NAME}},
        {uint16_t(E::KMO_G3_LC), {"Tovrek G3-LC", "Tovrek G3-LC"}},
        {uint16_t(E::KMO_G3E), {"Tovrek G3E", "Tovrek G3E"}},
        {uint16_t(E::BEX_TYPE_140), {DEFAULT_KEY, DEFAULT_DISPLAY_NAME}},
    };
    return names;
}

TTypeNames namesOf(ZData::EDeviceTypes value)
{
    // A type missing from the table gets the same pair as the placeholder entries, such as
    // KMO_TYPE_120.
    return typeNames().value(uint16_t(value), TTypeNames{DEFAULT_KEY, DEFAULT_DISPLAY_NAME});
}

} // namespace

template <> QString EnumPrinter::toString<ZData::EDeviceTypes>(ZData::EDeviceTypes value)
{
    // fromLatin1 builds a new string from the key on each call.
    return QString::fromLatin1(namesOf(value).key);
}

template <> QString EnumPrinter::toDisplayName<ZData::EDeviceTypes>(ZData::EDeviceTypes value)
{
    return QString::fromLatin1(namesOf(value).display_name);
}
