// The reader of one raw HTTP/1.1 answer: bodies by length and chunked, fed whole or cut at every byte;
// answers that cannot be read fail instead of waiting for bytes that cannot help.
#include "core/managers/dm/transport/RawHttpResponseParser.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::Transport::RawHttpResponseParser;

namespace {

// Result of feeding one answer: complete and failed hold the flags of the last step fed, while
// body joins the data of every step in order.
struct TOutcome {
    bool complete = false;
    bool failed = false;
    QByteArray body;
};

// Feeds the answer in pieces of `piece` bytes (0: whole) and gathers what the reader gave.
TOutcome feedInPieces(const QByteArray& answer, int piece)
{
    RawHttpResponseParser parser;
    TOutcome out;
    // A piece of 0 feeds the whole answer in one call. qMax keeps the step at least 1 so the loop
    // always advances. Example: a 60-byte answer with piece 0 gives step 60 and one feed; with
    // piece 7 it gives feeds at offsets 0, 7, 14 and so on.
    const int step = piece > 0 ? piece : qMax(1, answer.size());
    // Feeding stops at the first step that reports complete or failed, so no bytes are fed after
    // the reader has reached its end.
    for (int at = 0; at < answer.size() && !out.complete && !out.failed; at += step) {
        // mid() returns whatever is left at the tail, so the last piece may be shorter than step.
        const RawHttpResponseParser::TStep result = parser.feed(answer.mid(at, step));
        out.body += result.data;
        out.complete = result.complete;
        out.failed = result.failed;
    }
    return out;
}

// Seventeen bytes. The chunk size "11" below (hexadecimal 17) and the "Content-Length: 17" in the
// split rows both rely on this length.
const QByteArray BODY = QByteArray::fromHex("aa0102030405060708090a0b0c0d0e0f10");

// Builds a chunked 200 answer. Each chunk is preceded by its size in lowercase hexadecimal and a
// CRLF, and followed by a CRLF. For example, chunks of 5 and 12 bytes get the size lines "5" and
// "c". By default last is the zero chunk and its blank line; rows replace it to put a bad line
// after good chunks.
QByteArray chunked(const QList<QByteArray>& chunks, const QByteArray& last = "0\r\n\r\n")
{
    QByteArray out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const QByteArray& chunk : chunks)
        out += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    return out + last;
}

} // namespace

class TestRawHttpResponseParser : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the answer bytes, the body expected when it is readable, and the final
    // complete and failed flags after one whole feed.
    void readsTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("failed");

        // The length header is computed from BODY, so it reads 17.
        const QByteArray length = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(BODY.size()) +
                                  "\r\nContent-Type: application/octet-stream\r\n\r\n" + BODY;
        QTest::newRow("by length") << length << BODY << true << false;
        QTest::newRow("chunked, two chunks") << chunked({BODY.left(5), BODY.mid(5)}) << BODY << true << false;
        // Only the hexadecimal digits before the semicolon count as the size; the extension is
        // expected to be ignored and the 17-byte chunk read.
        QTest::newRow("chunked, size with extension")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n11;x=y\r\n" + BODY +
                          "\r\n0\r\n\r\n")
            << BODY << true << false;
        QTest::newRow("chunk size not hexadecimal")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + BODY +
                          "\r\n0\r\n\r\n")
            << QByteArray() << false << true;
        // A CRLF straight after the header block gives an empty size line, which must fail rather
        // than wait for more bytes.
        QTest::newRow("chunk size line empty")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n" + BODY) << QByteArray()
            << false << true;
        // The 5-byte chunk is good, but the size "-4" that follows must fail the whole answer.
        QTest::newRow("bad size after a good chunk")
            << chunked({BODY.left(5)}, "-4\r\nabcd\r\n0\r\n\r\n") << QByteArray() << false << true;
        // The X-Pad value alone is MAX_HEADER_BYTES long, so the status line pushes the header
        // block past the limit even though the block ends properly.
        QTest::newRow("header block over the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nX-Pad: " +
                          QByteArray(RawHttpResponseParser::MAX_HEADER_BYTES, 'p') + "\r\n\r\n")
            << QByteArray() << false << true;
        // No line end ever comes. The reader must refuse once the limit is passed instead of
        // waiting for a CRLF.
        QTest::newRow("endless header line")
            << QByteArray("HTTP/1.1 200 OK\r\nX-Pad: " +
                          QByteArray(RawHttpResponseParser::MAX_HEADER_BYTES + 10, 'p'))
            << QByteArray() << false << true;
        // Padding 200 bytes short of the limit leaves the whole header block, status line and
        // Content-Length included, roughly 150 bytes under MAX_HEADER_BYTES, so it must still be
        // read.
        const QByteArray near_limit =
            "HTTP/1.1 200 OK\r\nX-Pad: " + QByteArray(RawHttpResponseParser::MAX_HEADER_BYTES - 200, 'p') +
            "\r\nContent-Length: 3\r\n\r\nabc";
        QTest::newRow("large header block within the limit")
            << near_limit << QByteArray("abc") << true << false;
    }

    void readsTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, body);
        QFETCH(bool, complete);
        QFETCH(bool, failed);
        // The capture is set up before feeding, so it collects the refusal warning the reader
        // logs.
        LogCapture log;
        const TOutcome whole = feedInPieces(answer, 0);
        QCOMPARE(whole.failed, failed);
        QCOMPARE(whole.complete, complete);
        // The body is compared only for readable answers. For refused ones, exactly one refusal
        // warning must be logged instead.
        if (!failed)
            QCOMPARE(whole.body, body);
        else
            QCOMPARE(log.count(QtWarningMsg, "[TCP] << raw HTTP: answer refused: "), 1);
    }

    // Cut at every byte position, a readable answer is read the same; an unreadable one still fails.
    void splitAtEveryByte_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("failed");
        // Chunks of 3, 9 and 5 bytes, so some cuts fall inside size lines, some inside data and
        // some inside the CRLFs.
        QTest::newRow("chunked") << chunked({BODY.left(3), BODY.mid(3, 9), BODY.mid(12)}) << false;
        QTest::newRow("by length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n" + BODY)
                                   << false;
        // "q1" is not hexadecimal, and it comes after a good 5-byte chunk.
        QTest::newRow("bad chunk line")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\nq1\r\n")
            << true;
    }

    void splitAtEveryByte()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, failed);
        // Cuts run from 1 to size - 1, so both halves are non-empty; each cut gets a fresh parser.
        for (int cut = 1; cut < answer.size(); ++cut) {
            RawHttpResponseParser parser;
            RawHttpResponseParser::TStep first = parser.feed(answer.left(cut));
            RawHttpResponseParser::TStep second;
            // The second half is fed only if the first did not already end the answer. Otherwise
            // second stays default-constructed.
            if (!first.complete && !first.failed)
                second = parser.feed(answer.mid(cut));
            // The data from both feeds must join into BODY, so no byte may be lost or repeated
            // across the cut.
            const QByteArray body = first.data + second.data;
            QCOMPARE(first.failed || second.failed, failed);
            if (!failed) {
                // The cut position is printed if the answer is not complete after both halves.
                QVERIFY2(first.complete || second.complete, qPrintable(QString::number(cut)));
                QCOMPARE(body, BODY);
            }
        }
    }

    // A failed answer stays failed until the reader is reset for the next exchange.
    void failureLastsUntilReset()
    {
        RawHttpResponseParser parser;
        // "xyz" is not a hexadecimal chunk size, so the first feed fails.
        QVERIFY(parser.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nxyz\r\n").failed);
        QVERIFY(parser.hasFailed());
        // Even a well-formed last chunk fed afterwards does not clear the failure.
        QVERIFY(parser.feed("0\r\n\r\n").failed);
        QByteArray body;
        // A failed reader hands out no close-delimited body either.
        QVERIFY(!parser.takeCloseDelimited(body));
        // reset() clears the failure, and the next answer is read from its status line.
        parser.reset();
        const RawHttpResponseParser::TStep step =
            parser.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        QVERIFY(step.complete);
        QCOMPARE(step.data, QByteArray("ok"));
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRawHttpResponseParser)
#include "tst_rawhttpresponseparser.moc"
