#pragma once

#include <QString>
#include <typeinfo>

// Text of the system's enumerations. Each enumeration that needs text declares its
// specialisations beside its own definition and defines them in a source of the same layer:
//
//     template <> QString EnumPrinter::toString<ZData::EDeviceClasses>(ZData::EDeviceClasses value);
//
// A value without an entry goes through EnumPrinter::unknown, which logs the warning and
// returns the value in decimal.
namespace EnumPrinter {

template <typename E> QString toString(E value);
template <typename E> QString toDisplayName(E value);
template <typename E> QString toUnits(E value);
template <typename E> QString toSwitchLabel(E value);

namespace Detail {
// Readable C++ name of a type from its run-time type information ("enum ZData::EDeviceClasses").
QString enumTypeName(const std::type_info& type);
QString reportUnknown(const std::type_info& type, long long value);
} // namespace Detail

template <typename E> QString unknown(E value)
{
    return Detail::reportUnknown(typeid(E), static_cast<long long>(value));
}

} // namespace EnumPrinter
