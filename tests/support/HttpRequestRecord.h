#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace TqsTest {

// One HTTP request as a loopback fixture received it.
struct HttpRequestRecord {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order, names as sent
    QByteArray body;
    QByteArray raw; // the request's bytes as they came, head and body

    // Value of the first header of that name (compared without case); empty when missing.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QByteArray path() const;  // target without the query
    QByteArray query() const; // after "?", empty without one
};

} // namespace TqsTest
