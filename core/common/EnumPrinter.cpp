/*
 * Builds the warning for enum values that have no text entry: it demangles the type's name and
 * logs the value in decimal.
 */
#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"

#include <QDebug>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace EnumPrinter::Detail {

QString enumTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns malloc'd memory, so std::free is the deleter. When demangling fails,
    // status is nonzero and the raw mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const QString name =
        status == 0 && demangled ? QString::fromLatin1(demangled.get()) : QString::fromLatin1(type.name());
    return QStringLiteral("enum ") + name;
}

QString reportUnknown(const std::type_info& type, long long value)
{
    const QString text = QString::number(value);
    ZCore::Utility::logLine(
        QStringLiteral("EnumPrinter"), QtWarningMsg,
        QStringLiteral(">> got unknown value of [ %1 ]: %2").arg(enumTypeName(type), text));
    return text;
}

} // namespace EnumPrinter::Detail
