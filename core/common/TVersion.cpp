#include "core/common/TVersion.h"

#include <QStringList>
#include <tuple>

namespace ZCore {

namespace {
constexpr quint32 FAILED_PART = 0xFFFFFFFFU;
} // namespace

// The components are unsigned: -1 is the failed part, and the failed value sorts above every real
// version, which makes it the open end of a settings upgrade chain.
TVersion::TVersion(std::initializer_list<int> parts)
{
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    const int* part = parts.begin();
    _major = static_cast<quint32>(part[0]);
    _minor = static_cast<quint32>(part[1]);
    _patch = static_cast<quint32>(part[2]);
}

// A part that is not a decimal number reads as 0 ("2.11.x" is 2.11.0).
TVersion::TVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    quint32* const targets[] = {&_major, &_minor, &_patch};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const quint32 value = parts.at(i).toUInt(&ok, 10);
        *targets[i] = ok ? value : 0;
    }
}

TVersion TVersion::fromPlainText(const QString& text, EmptyParts empty_parts)
{
    // A blank part is not empty: it is kept either way, and refused below.
    const QVector<QStringRef> parts = text.splitRef(
        QLatin1Char('.'), empty_parts == EmptyParts::Dropped ? Qt::SkipEmptyParts : Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return failed();
    for (const QStringRef& part : parts) {
        const QStringRef digits = part.trimmed();
        if (digits.isEmpty())
            return failed();
        for (const QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return failed();
        }
        bool ok = false;
        if (digits.toUInt(&ok, 10) == FAILED_PART || !ok)
            return failed();
    }
    return TVersion(text);
}

const TVersion& TVersion::failed()
{
    static const TVersion value{-1, -1, -1};
    return value;
}

bool TVersion::isFailed() const
{
    return _major == FAILED_PART && _minor == FAILED_PART && _patch == FAILED_PART;
}

QString TVersion::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(_major).arg(_minor).arg(_patch);
}

bool TVersion::operator==(const TVersion& other) const
{
    return std::tie(_major, _minor, _patch) == std::tie(other._major, other._minor, other._patch);
}

bool TVersion::operator<(const TVersion& other) const
{
    return std::tie(_major, _minor, _patch) < std::tie(other._major, other._minor, other._patch);
}

void TVersion::setFailed()
{
    _major = _minor = _patch = FAILED_PART;
}

} // namespace ZCore
