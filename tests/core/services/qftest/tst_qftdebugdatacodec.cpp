/*
 * Checks the debug-data codec in both directions. encodeRequest turns a list of frequencies into 8
 * bytes each, in order. decodeReply reads a stated number of points, three floats per point, from
 * a reply into TReadings. The decode rows cover exact data, surplus bytes, too few bytes, a count
 * far beyond the data, and no data. They also check that a refused reply leaves the output empty.
 */
#include "core/services/qftest/ds/QFTDebugDataCodec.h"

#include <QTest>
#include <QtEndian>
#include <cstring>

namespace Codec = ZData::QFT::DS::QFTDebugDataCodec;

namespace {

// Builds the bytes a reply would carry: each float's bit pattern written little-endian, 4 bytes
// per value, so three values make one 12-byte point.
QByteArray floatsLE(std::initializer_list<float> values)
{
    QByteArray out;
    for (float v : values) {
        quint32 bits;
        // memcpy copies the bit pattern without breaking strict aliasing.
        std::memcpy(&bits, &v, sizeof(bits));
        char le[4];
        qToLittleEndian(bits, le);
        out.append(le, 4);
    }
    return out;
}

} // namespace

class TestQFTDebugDataCodec : public QObject {
    Q_OBJECT

private slots:
    void encodeRequest_data()
    {
        QTest::addColumn<QVector<quint64>>("frequencies");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("empty") << QVector<quint64>{} << QByteArray();
        QTest::newRow("1 MHz") << QVector<quint64>{1000000} << QByteArray("40420f0000000000");
        QTest::newRow("8.8 GHz and 1 Hz")
            << QVector<quint64>{8800000000ull, 1} << QByteArray("0058850c020000000100000000000000");
    }

    void encodeRequest()
    {
        QFETCH(QVector<quint64>, frequencies);
        QFETCH(QByteArray, hex);
        const QByteArray data = Codec::encodeRequest(frequencies);
        // Each frequency takes exactly 8 bytes, and an empty list gives an empty array.
        QCOMPARE(data.size(), frequencies.size() * 8);
        QCOMPARE(data.toHex(), hex);
    }

    void decodeReply_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<float>>("flat");

        const QByteArray two = floatsLE({0.5f, 1.0f, -2.25f, 3.0f, 4.0f, 5.5f});
        QTest::newRow("two points") << two << 2 << true
                                    << QVector<float>{0.5f, 1.0f, -2.25f, 3.0f, 4.0f, 5.5f};
        // 24 bytes of two points plus 5 stray bytes, read as one point: only the first 12 bytes
        // are used and the rest is ignored.
        QTest::newRow("trailing bytes ignored")
            << two + QByteArray(5, '\x7f') << 1 << true << QVector<float>{0.5f, 1.0f, -2.25f};
        QTest::newRow("none") << QByteArray() << 0 << true << QVector<float>{};
        // 23 bytes cannot hold two points of 12 bytes each, so the reply is refused.
        QTest::newRow("one byte short") << two.left(23) << 2 << false << QVector<float>{};
        QTest::newRow("count far beyond the data") << two << 0xFFFF << false << QVector<float>{};
        QTest::newRow("no data") << QByteArray() << 1 << false << QVector<float>{};
    }

    void decodeReply()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, points);
        QFETCH(bool, ok);
        QFETCH(QVector<float>, flat);

        // Starts with one stale entry, so each row shows whether decodeReply replaces the output
        // on success and clears it on failure, rather than appending to it.
        QVector<Codec::TReadings> out{Codec::TReadings{9, 9, 9}};
        QCOMPARE(Codec::decodeReply(data, quint16(points), out), ok);
        QVector<float> read;
        for (const Codec::TReadings& r : out)
            read << r[0] << r[1] << r[2];
        QCOMPARE(read, flat);
    }
};

QTEST_GUILESS_MAIN(TestQFTDebugDataCodec)
#include "tst_qftdebugdatacodec.moc"
