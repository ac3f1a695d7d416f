#pragma once

#include "core/managers/dp/TParseResult.h"

#include <QByteArray>
#include <QStringRef>
#include <QVector>

namespace ZData::DP::Convert {

// Each value as a signed 16-bit number (base 10) whose low byte is appended. An empty list fails
// and leaves the array as it was; a value that does not convert fails and empties it.
TParseResult parseBytes(const QVector<QStringRef>& values, QByteArray* target, EDeviceOptions option);

} // namespace ZData::DP::Convert
