#include "core/common/TVersion.h"

#include <QStringList>
#include <tuple>

namespace ZCore {

namespace {
constexpr quint32 FAILED_PART = 0xFFFFFFFFU;
}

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

TVersion::TVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 3) {
        setFailed();
        return;
    }
    _major = static_cast<quint32>(parts.at(0).toInt(nullptr, 10));
    _minor = static_cast<quint32>(parts.at(1).toInt(nullptr, 10));
    _patch = static_cast<quint32>(parts.at(2).toInt(nullptr, 10));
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
