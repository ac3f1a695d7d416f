#pragma once

#include <QByteArray>
#include <QString>

namespace TqsTest {

// The application's side of a pseudo-terminal for fixture tests: a raw, non-blocking descriptor with
// reads that wait up to a deadline.
class PtyClient {
public:
    PtyClient() = default;
    ~PtyClient();

    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool open(const QString& path);
    void close();
    bool write(const QByteArray& bytes);

    // Reads until `count` bytes have come or timeoutMs has passed; returns what came.
    QByteArray read(int count, int timeoutMs);
    // Reads whatever comes within timeoutMs.
    QByteArray readAll(int timeoutMs) { return read(1 << 20, timeoutMs); }

private:
    int m_fd = -1;
};

} // namespace TqsTest
