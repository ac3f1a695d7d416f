#pragma once

#include "core/managers/dp/TParseResult.h"

#include <QByteArray>
#include <QStringRef>
#include <QVector>
#include <optional>

// Conversions the option parsers share.
namespace ZData::DP::Convert {

// The first value through read (a QStringRef conversion taking an ok flag and the base) into the
// optional, which stays empty when it does not convert. An empty list fails and leaves the optional
// as it was.
template <typename T, typename Read>
TParseResult parseFirst(const QVector<QStringRef>& values, std::optional<T>* target, EDeviceOptions option,
                        Read read)
{
    if (values.isEmpty() || !target)
        return {};
    target->reset();
    bool ok = false;
    const T value = read(values.first(), &ok);
    if (!ok)
        return {};
    *target = value;
    return {option, true};
}

// Each value as a signed 16-bit number (base 10) whose low byte is appended. An empty list fails
// and leaves the array as it was; a value that does not convert fails and empties it.
TParseResult parseBytes(const QVector<QStringRef>& values, QByteArray* target, EDeviceOptions option);

} // namespace ZData::DP::Convert
