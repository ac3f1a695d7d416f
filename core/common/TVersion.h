#pragma once

#include <QString>
#include <initializer_list>

namespace ZCore {

// major.minor.patch. The failed value (all parts 0xFFFFFFFF) sorts above every real version,
// so it also serves as "latest".
class TVersion {
public:
    // Exactly three parts (major, minor, patch); any other count gives the failed value.
    TVersion(std::initializer_list<int> parts);
    // "major.minor.patch"; empty parts are dropped, a part that does not convert reads as 0, and a
    // text without exactly three parts gives the failed value.
    explicit TVersion(const QString& text);

    // What a version offered from outside makes of an empty part ("3..0.0"): an update manifest's version
    // is no version then; the server's firmware version drops it, as the text constructor does (3.0.0).
    enum class EmptyParts { Refused, Dropped };

    // For a version offered from outside (the server, a manifest): three parts of plain decimal digits,
    // blanks around them aside, none 4294967295, after the empty parts were refused or dropped; anything
    // else is the failed value, so that garbage is never offered as an update.
    static TVersion fromPlainText(const QString& text, EmptyParts empty_parts);

    static const TVersion& failed();
    bool isFailed() const;

    QString toString() const;

    bool operator==(const TVersion& other) const;
    bool operator!=(const TVersion& other) const { return !(*this == other); }
    bool operator<(const TVersion& other) const;
    bool operator<=(const TVersion& other) const { return !(other < *this); }
    bool operator>(const TVersion& other) const { return other < *this; }
    bool operator>=(const TVersion& other) const { return !(*this < other); }

private:
    void setFailed();

    quint32 _major = 0;
    quint32 _minor = 0;
    quint32 _patch = 0;
};

} // namespace ZCore
