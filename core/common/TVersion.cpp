#include "core/common/TVersion.h"

#include <QStringList>
#include <optional>
#include <tuple>

namespace ZCore {

namespace {
constexpr quint32 FAILED_PART = 0xFFFFFFFFU;

// Digits only (blanks around them aside), so that neither a sign nor a stray letter ("1x") passes, and
// below the failed part.
std::optional<quint32> partValue(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 10);
    if (!ok || value == FAILED_PART)
        return std::nullopt;
    return value;
}
} // namespace

// A negative part, a part that is not a plain decimal number or one of 4294967295 makes the version
// unreadable: the failed value, which sorts below every real version (it never looks like an update)
// and also marks the open end of a settings upgrade chain.
TVersion::TVersion(std::initializer_list<int> parts)
{
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    const int* part = parts.begin();
    if (part[0] < 0 || part[1] < 0 || part[2] < 0) {
        setFailed();
        return;
    }
    _major = static_cast<quint32>(part[0]);
    _minor = static_cast<quint32>(part[1]);
    _patch = static_cast<quint32>(part[2]);
}

TVersion::TVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    quint32* const targets[] = {&_major, &_minor, &_patch};
    for (int i = 0; i < 3; ++i) {
        const std::optional<quint32> value = partValue(parts.at(i).trimmed());
        if (!value) {
            setFailed();
            return;
        }
        *targets[i] = *value;
    }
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
    // An unreadable version is older than every real one, so it never looks like an update.
    if (isFailed() || other.isFailed())
        return isFailed() && !other.isFailed();
    return std::tie(_major, _minor, _patch) < std::tie(other._major, other._minor, other._patch);
}

void TVersion::setFailed()
{
    _major = _minor = _patch = FAILED_PART;
}

} // namespace ZCore
