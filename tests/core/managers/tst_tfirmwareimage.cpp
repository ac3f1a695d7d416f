/*
 * Checks TFirmwareImage, which holds a firmware file and hands it out in 512-byte chunks addressed
 * by a 16-bit index. The tests cover chunk counts and the size of the last chunk, the refusal of
 * images that are empty or too large for a 16-bit count, and the percentage reported as each chunk
 * is sent. A refused assign also empties an image that held data before.
 */
#include "core/managers/TFirmwareImage.h"

#include <QTest>

using ZData::TFirmwareImage;

class TestTFirmwareImage : public QObject {
    Q_OBJECT

private slots:
    // 1025 bytes make two full chunks plus one byte, so the count is 3 and the last chunk is 1
    // byte. MAX_SIZE gives 0xFFFF chunks whose last is full, so it equals 0xFFFF × 512.
    void chunks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last_chunk");
        QTest::newRow("one byte") << 1 << 1 << 1;
        QTest::newRow("one chunk") << 512 << 1 << 512;
        QTest::newRow("two chunks") << 1024 << 2 << 512;
        QTest::newRow("one byte more") << 1025 << 3 << 1;
        QTest::newRow("largest") << int(TFirmwareImage::MAX_SIZE) << 0xFFFF << 512;
    }

    void chunks()
    {
        QFETCH(int, size);
        QFETCH(int, count);
        QFETCH(int, last_chunk);
        QByteArray bytes(size, '\0');
        // The period 251 does not divide 512, so a chunk returned from the wrong index would
        // differ in content, not just in position.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        TFirmwareImage image;
        QVERIFY(image.assign(bytes));
        QCOMPARE(int(image.chunkCount()), count);
        QCOMPARE(image.size(), quint32(size));
        QByteArray joined;
        for (int i = 0; i < count; ++i)
            joined += image.chunk(quint16(i));
        QCOMPARE(joined, bytes);
        QCOMPARE(image.chunk(quint16(count - 1)).size(), last_chunk);
        // An index one past the last chunk yields an empty array.
        QVERIFY(image.chunk(quint16(count)).isEmpty());
    }

    // An image the 16-bit chunk count cannot describe, or none at all, is refused and drops the
    // previous one.
    void refused_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte too many") << int(TFirmwareImage::MAX_SIZE) + 1;
    }

    void refused()
    {
        QFETCH(int, size);
        TFirmwareImage image;
        // A valid image is assigned first so the test can show that the refused assign drops it.
        QVERIFY(image.assign(QByteArray(100, 'x')));
        QVERIFY(!image.assign(QByteArray(size, 'x')));
        QVERIFY(image.isEmpty());
        QCOMPARE(int(image.chunkCount()), 0);
        QVERIFY(image.chunk(0).isEmpty());
    }

    void progress_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("values");
        // progress(i, count) is reported after chunk i, as (i + 1) / count × 100 truncated. So
        // index 0 of 2 gives 50, and index 1 of 3 gives 66.67, truncated to 66.
        QTest::newRow("2 chunks") << 2 << QList<int>{50, 100};
        QTest::newRow("3 chunks") << 3 << QList<int>{33, 66, 100};
    }

    void progress()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, values);
        QList<int> reported;
        for (int i = 0; i < count; ++i)
            reported << TFirmwareImage::progress(quint16(i), quint16(count));
        QCOMPARE(reported, values);
    }

    // 29 / 100 × 100.0 lies just below 29 in double precision.
    void progressOfHundredChunks()
    {
        // Because of the truncation, indices 27 and 28 both report 28 and index 29 jumps to 30.
        // The last index still gives exactly 100.
        QCOMPARE(TFirmwareImage::progress(27, 100), 28);
        QCOMPARE(TFirmwareImage::progress(28, 100), 28);
        QCOMPARE(TFirmwareImage::progress(29, 100), 30);
        QCOMPARE(TFirmwareImage::progress(99, 100), 100);
    }
};

QTEST_MAIN(TestTFirmwareImage)
#include "tst_tfirmwareimage.moc"
