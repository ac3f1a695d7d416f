#pragma once

#include "core/common/Utility.h"

#include <QString>

namespace ZCore::Detail {
inline void reportAssert(const char* file, int line, const char* expression)
{
    ZCore::Utility::logLine(
        QStringLiteral("Z_ASSERT"), QtWarningMsg,
        QStringLiteral("%1 @ %2\nfailed expression: %3")
            .arg(QString::fromUtf8(file), QString::number(line), QString::fromUtf8(expression)));
}
} // namespace ZCore::Detail

// Logs a warning when the expression is false and carries on; the expression is evaluated once.
#define Z_ASSERT(expr)                                                                                       \
    do {                                                                                                     \
        if (!(expr))                                                                                         \
            ::ZCore::Detail::reportAssert(__FILE__, __LINE__, #expr);                                        \
    } while (false)
