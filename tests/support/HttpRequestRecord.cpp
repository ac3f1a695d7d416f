/*
 * Answers lookups on a received request: headers by case-insensitive name, with the first match
 * winning, and the target split at its first question mark into path and query.
 */
#include "HttpRequestRecord.h"

namespace TqsTest {

QByteArray HttpRequestRecord::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool HttpRequestRecord::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray HttpRequestRecord::path() const
{
    const int mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

QByteArray HttpRequestRecord::query() const
{
    const int mark = target.indexOf('?');
    // Example: target "/a?x=1?y" gives path "/a" and query "x=1?y".
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

} // namespace TqsTest
