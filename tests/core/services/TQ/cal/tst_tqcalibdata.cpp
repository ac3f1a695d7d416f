/*
 * Checks TQCalibData and the TQCalibVCO tables it holds. The tests cover calibration type bits,
 * the chunk and reply counters that pace reading, the source text, copying per standard type and
 * clear. They also cover the binary reading and writing of term arrays and VCO pairs. Helpers
 * build records whose values differ per point and per standard, so a misplaced or overlong copy
 * shows. In the cases tested, reading and writing take a start index and a count, and a span past
 * the record's points, the arrays' capacity or a known type is refused with a warning that names
 * the failed condition.
 */
#include "core/services/TQ/cal/TQCalibData.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::TScanPoint;
using namespace ZData::TQ::CAL;

namespace {

using CF = std::complex<float>;

// A record on a grid of n points whose arrays hold distinct values: OPEN i + 0.25j, SHORT -i, LOAD i/1000.
TQCalibData filled(quint16 n, float offset = 0.0f)
{
    TQCalibData data;
    // The range starts at 1 MHz in 1 kHz steps, so n points end at 1 MHz + (n - 1) kHz;
    // filled(1000) stops at 1.999 MHz.
    data.getRange().setRange(1000000, 1000000 + quint64(n - 1) * 1000, n);
    // Entries past the range are set too, so tests can see whether a copy stops at the record's
    // points.
    for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i) {
        data.getTermArray(OPEN)[i] = CF(float(i) + offset, 0.25f);
        data.getTermArray(SHORT)[i] = CF(-float(i) - offset, 0.0f);
        data.getTermArray(LOAD)[i] = CF(float(i) / 1000.0f + offset, 0.0f);
    }
    return data;
}

QVector<TScanPoint> pointsOf(int n, float base)
{
    QVector<TScanPoint> points(n);
    // Point i is (base + i) - base·j; pointsOf(3, 1.0f) gives 1 - 1j, 2 - 1j and 3 - 1j.
    for (int i = 0; i < n; ++i)
        points[i].value = CF(base + float(i), -base);
    return points;
}

} // namespace

class TstTQCalibData : public QObject {
    Q_OBJECT

private slots:
    // Known values print with the enum's name in front; an unknown one prints as its number and
    // logs a warning.
    void typePrinter()
    {
        QCOMPARE(EnumPrinter::toString(FACTORY), QStringLiteral("ETQCalibrationType::FACTORY"));
        QCOMPARE(EnumPrinter::toString(FULL), QStringLiteral("ETQCalibrationType::FULL"));
        // Created before the call so that the warning is caught.
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(static_cast<ETQCalibrationType>(5)), QStringLiteral("5"));
        QVERIFY(!log.texts(QtWarningMsg).isEmpty());
    }

    // 5 lacks the SHORT bit, so the record is not full; adding SHORT makes it full, and removing
    // OPEN then leaves 6.
    void typeBits()
    {
        TQCalibData data;
        data.setCalibrationType(5);
        QVERIFY(!data.hasCalibrationType(FULL));
        QVERIFY(!data.isFull());
        data.addCalibrationType(SHORT);
        QVERIFY(data.isFull());
        data.removeCalibrationType(OPEN);
        QCOMPARE(data.getCalibrationType(), quint8(6));
    }

    // 1000 points in chunks of 124: eight full chunks reach 992, the ninth carries the remaining
    // 8, and the tenth call gives start 1000 and count 0.
    void dataChunks()
    {
        TQCalibData data;
        data.getRange().setRange(1000000, 1000000 + 999 * 1000, 1000);
        QVector<QPair<int, int>> seen;
        for (int i = 0; i < 10; ++i) {
            const TTQChunk chunk = data.nextChunk(124);
            seen.append({chunk.start, chunk.count});
        }
        QVector<QPair<int, int>> expected;
        for (int s = 0; s < 992; s += 124)
            expected.append({s, 124});
        expected.append({992, 8});
        expected.append({1000, 0});
        QCOMPARE(seen, expected);
    }

    // The VCO tables have 3257 entries: three chunks of 1002 reach 3006, the fourth carries 251,
    // and isFilled turns true with that last chunk and stays true.
    void vcoChunks()
    {
        TQCalibVCO vco;
        QVector<QPair<int, int>> seen;
        QVector<bool> filled;
        for (int i = 0; i < 5; ++i) {
            const TTQChunk chunk = vco.nextChunk(1002);
            seen.append({chunk.start, chunk.count});
            filled.append(vco.isFilled());
        }
        const QVector<QPair<int, int>> expected{
            {0, 1002}, {1002, 1002}, {2004, 1002}, {3006, 251}, {3257, 0}};
        QCOMPARE(seen, expected);
        QCOMPARE(filled, (QVector<bool>{false, false, false, true, true}));
    }

    // Kind 0 completes on its first reply. Kind 1 completes on its third reply, after which its
    // index reads 0. Kind 2 has not completed here and its index reads -1. For the VCO, kind 1
    // reads index 1 after one reply and completes on the second, one reply per table.
    void replyCounters()
    {
        TQCalibData data;
        QCOMPARE(data.countReply(0), true); // one reply per read chunk
        QCOMPARE(data.countReply(1), false);
        QCOMPARE(data.countReply(1), false);
        QCOMPARE(data.countReply(1), true); // one per standard array
        QCOMPARE(data.replyIndex(1), 0);
        QCOMPARE(data.countReply(2), false);
        QCOMPARE(data.replyIndex(2), -1);
        TQCalibVCO vco;
        QCOMPARE(vco.countReply(1), false);
        QCOMPARE(vco.replyIndex(1), 1);
        QCOMPARE(vco.countReply(1), true);
    }

    // A preset slot takes precedence over a file, and slot 0 reads like no source at all; a file
    // alone shows its name without its folders.
    void sourceText_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("slot wins over file") << 3 << "/calibs/x/a.cbinx"
                                             << "wb_calib_loaded_slot3";
        QTest::newRow("factory slot") << 0 << ""
                                      << "wb_calib_loaded_none";
        QTest::newRow("file only") << -1 << "/calibs/x/a.cbinx"
                                   << "a.cbinx";
        QTest::newRow("nothing") << -1 << ""
                                 << "wb_calib_loaded_none";
    }

    void sourceText()
    {
        QFETCH(int, slot);
        QFETCH(QString, file);
        QFETCH(QString, text);
        TQCalibData data;
        // The file first: a slot set after it replaces it.
        if (!file.isEmpty())
            data.setSourceFile(file);
        if (slot >= 0)
            data.setPresetSlot(slot);
        QCOMPARE(data.getSourceText(), text);
    }

    // The target has no points, so copying one standard also takes the source's range; the
    // target's OPEN entry, its zero LOAD and its FACTORY type stay as they were.
    void copySingleStandardIntoEmptyTakesRange()
    {
        const TQCalibData factory = filled(1000);
        TQCalibData data;
        data.getTermArray(OPEN)[0] = CF(9.0f, 9.0f);
        data.copyFrom(factory, SHORT);
        QCOMPARE(data.getRange().getPoints(), quint16(1000));
        QCOMPARE(data.getRange().getStart(), factory.getRange().getStart());
        QCOMPARE(data.getTermArray(SHORT)[999], factory.getTermArray(SHORT)[999]);
        QCOMPARE(data.getTermArray(OPEN)[0], CF(9.0f, 9.0f));
        QCOMPARE(data.getTermArray(LOAD)[5], CF());
        QCOMPARE(data.getCalibrationType(), quint8(FACTORY));
    }

    // A target that already has 11 points keeps its range and type and copies SHORT only over
    // those points: point 10 becomes -10, point 11 stays zero.
    void copySingleStandardIntoFilledKeepsRange()
    {
        const TQCalibData factory = filled(1000);
        TQCalibData data;
        data.getRange().setRange(2000000, 3000000, 11);
        data.setCalibrationType(OPEN);
        data.copyFrom(factory, SHORT);
        QCOMPARE(data.getRange().getPoints(), quint16(11));
        QCOMPARE(data.getRange().getStart(), quint64(2000000));
        QCOMPARE(data.getTermArray(SHORT)[10], CF(-10.0f, 0.0f));
        QCOMPARE(data.getTermArray(SHORT)[11], CF()); // past the record's points
        QCOMPARE(data.getCalibrationType(), quint8(OPEN));
    }

    // FULL takes the range, all three arrays up to the 400 points and both VCO tables, including
    // their last entry 3256; OPEN[400] stays zero.
    void copyFullTakesEverything()
    {
        TQCalibData factory = filled(400);
        factory.getVCO().getTable(0)->at(7) = 5;
        factory.getVCO().getTable(1)->at(3256) = -4;
        TQCalibData data;
        data.getRange().setRange(2000000, 3000000, 11);
        data.copyFrom(factory, FULL);
        QCOMPARE(data.getRange().getPoints(), quint16(400));
        QCOMPARE(data.getTermArray(OPEN)[399], factory.getTermArray(OPEN)[399]);
        QCOMPARE(data.getTermArray(LOAD)[399], factory.getTermArray(LOAD)[399]);
        QCOMPARE(data.getTermArray(OPEN)[400], CF());
        QCOMPARE(data.getVCO().getTable(0)->at(7), qint8(5));
        QCOMPARE(data.getVCO().getTable(1)->at(3256), qint8(-4));
    }

    // 3 and 6 combine two standards and 0 is FACTORY; none is a single standard or FULL, and
    // copyFrom copies nothing for them.
    void copyOtherTypesChangesNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("3") << 3;
        QTest::newRow("factory") << 0;
        QTest::newRow("6") << 6;
    }

    void copyOtherTypesChangesNothing()
    {
        QFETCH(int, type);
        const TQCalibData factory = filled(1000);
        TQCalibData data;
        data.copyFrom(factory, quint8(type));
        QCOMPARE(data.getRange().getPoints(), quint16(0));
        QCOMPARE(data.getTermArray(OPEN)[1], CF());
        QCOMPARE(data.getTermArray(SHORT)[1], CF());
    }

    // Copying a record onto itself with FULL and with a single standard must leave it as it was;
    // the 0.5 offset makes every entry differ from a zero default.
    void copyFromItselfKeepsData()
    {
        TQCalibData data = filled(1000, 0.5f);
        data.copyFrom(data, FULL);
        data.copyFrom(data, OPEN);
        QCOMPARE(data.getRange().getPoints(), quint16(1000));
        QCOMPARE(data.getTermArray(OPEN)[500], CF(500.5f, 0.25f));
        QCOMPARE(data.getTermArray(SHORT)[999], CF(-999.5f, 0.0f));
    }

    // clear resets the type, bandwidth, slot, source, the range with its step and filled count,
    // the term arrays and the VCO tables, but keeps the standards file name.
    void clearKeepsKitName()
    {
        TQCalibData data = filled(100);
        data.setStandardsFilePath("kit_a");
        data.setCalibrationType(FULL);
        data.setBandwidthIdx(3);
        data.setSourceFile("/x/a.cbinx");
        data.getVCO().getTable(0)->at(1) = 1;
        // Advances the filled count, so clear has a nonzero count to reset.
        data.nextChunk(10);
        data.clear();
        QCOMPARE(data.getStandardsFilePath(), QStringLiteral("kit_a"));
        QCOMPARE(data.getCalibrationType(), quint8(FACTORY));
        QCOMPARE(data.getBandwidthIdx(), quint8(0));
        QCOMPARE(data.getPresetSlot(), -1);
        QCOMPARE(data.getSourcePath(), QString());
        QVERIFY(data.getRange().isEmpty());
        QCOMPARE(data.getRange().getStep(), quint64(0));
        QCOMPARE(data.getRange().getFilledPoints(), quint16(0));
        QCOMPARE(data.getTermArray(OPEN)[5], CF());
        QCOMPARE(data.getVCO().getTable(0)->at(1), qint8(0));
    }

    // Each point takes 24 bytes: OPEN, SHORT and LOAD in turn, each as a real then an imaginary
    // little-endian float.
    void termsRoundTrip()
    {
        TQCalibData data;
        // Three points, so reading two points from index 1 just fits the range.
        data.getRange().setRange(1000000, 2000000, 3);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            // i = 0 fills point 1 (OPEN 1 + 0.5j, LOAD -0.02j) and i = 1 fills point 2 (OPEN 2 +
            // 0.5j, LOAD 0.01 - 0.02j).
            for (int i = 0; i < 2; ++i)
                out << 1.0f + i << 0.5f << -1.0f << 0.0f << 0.01f * i << -0.02f;
        }
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        QVERIFY(data.readTerms(in, 1, 2));
        // Point 0 lay outside the span read and stays zero.
        QCOMPARE(data.getTermArray(OPEN)[0], CF());
        QCOMPARE(data.getTermArray(OPEN)[2], CF(2.0f, 0.5f));
        QCOMPARE(data.getTermArray(SHORT)[1], CF(-1.0f, 0.0f));
        QCOMPARE(data.getTermArray(LOAD)[2], CF(0.01f, -0.02f));

        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        // Writing only OPEN takes 8 bytes a point, 16 for two points; v[2] and v[3] are point 2.
        QVERIFY(data.writeTerms(out, 1, 2, OPEN));
        QCOMPARE(written.size(), 16);
        QDataStream back(written);
        back.setByteOrder(QDataStream::LittleEndian);
        back.setFloatingPointPrecision(QDataStream::SinglePrecision);
        float v[4];
        back >> v[0] >> v[1] >> v[2] >> v[3];
        QCOMPARE(v[2], 2.0f);
        QCOMPARE(v[3], 0.5f);
    }

    // Pairs interleave the tables, giving a table-0 byte then a table-1 byte for each index; two
    // pairs from 3255 fill the last entries, 3255 and 3256.
    void vcoPairsTableZeroFirst()
    {
        TQCalibVCO vco;
        QByteArray bytes("\x01\xff\x02\xfe", 4);
        QDataStream in(bytes);
        QVERIFY(vco.readPairs(in, 3255, 2));
        QCOMPARE(vco.getTable(0)->at(3255), qint8(1));
        QCOMPARE(vco.getTable(1)->at(3255), qint8(-1));
        QCOMPARE(vco.getTable(1)->at(3256), qint8(-2));
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        // Only table 1 is written, one byte per entry.
        QVERIFY(vco.writeTable(out, 3255, 2, 1));
        QCOMPARE(written, QByteArray("\xff\xfe", 2));
    }

    // Nothing is written outside the arrays or into a record from a chunk it cannot hold.
    void refusals()
    {
        // Ten points, so a term span below must end at or before the tenth point.
        TQCalibData data;
        data.getRange().setRange(1000000, 2000000, 10);
        QByteArray bytes(24 * 20, '\x01');
        LogCapture log;
        {
            QDataStream in(bytes);
            QVERIFY(!data.readTerms(in, 5, 6)); // past the range's 10 points
            // The refused read takes nothing from the stream.
            QCOMPARE(in.device()->pos(), qint64(0));
        }
        QVERIFY(log.texts(QtWarningMsg).join('\n').contains("(start_idx+length) <= _range.getPoints()"));
        QCOMPARE(data.getTermArray(OPEN)[9], CF());

        QVERIFY(!data.setTermPoints(OPEN, pointsOf(6, 1.0f), 5, 6));
        QVERIFY(!data.setTermPoints(OPEN, pointsOf(3, 1.0f), 0, 4)); // more than the points given
        // Type 3 names no single array, so there is nowhere to write.
        QVERIFY(!data.setTermPoints(3, pointsOf(3, 1.0f), 0, 3));
        QVERIFY(log.texts(QtWarningMsg).join('\n').contains("(data_arr) != nullptr"));
        QCOMPARE(data.getTermArray(OPEN)[0], CF());
        // Indices 7..9 end exactly at the tenth point; LOAD[9] receives pointsOf's third value, 3
        // - 1j.
        QVERIFY(data.setTermPoints(LOAD, pointsOf(3, 1.0f), 7, 3));
        QCOMPARE(data.getTermArray(LOAD)[9], CF(3.0f, -1.0f));

        // A range longer than the arrays still only reaches their 1000 points.
        TQCalibData wide;
        wide.getRange().setRange(1000000, 2000000, 1200);
        QVERIFY(!wide.setTermPoints(SHORT, pointsOf(10, 1.0f), 995, 10));
        QByteArray more(24 * 10, '\x01');
        QDataStream in(more);
        // 995 + 10 runs past the 1000 array entries, even though the 1200-point range would allow
        // it.
        QVERIFY(!wide.readTerms(in, 995, 10));

        QByteArray out_bytes;
        QDataStream out(&out_bytes, QIODevice::WriteOnly);
        // Type 0 is refused as a write source, and 999 + 2 runs past the record's 10 points;
        // neither call writes a byte.
        QVERIFY(!data.writeTerms(out, 0, 2, 0));
        QVERIFY(!data.writeTerms(out, 999, 2, OPEN));
        QCOMPARE(out_bytes.size(), 0);

        TQCalibVCO vco;
        QDataStream pairs(bytes);
        // 3250 + 8 = 3258, one past the tables' 3257 entries; the first entry stays zero.
        QVERIFY(!vco.readPairs(pairs, 3250, 8));
        QVERIFY(log.texts(QtWarningMsg).join('\n').contains("(start_idx + length) <= POINTS_CAPACITY"));
        QCOMPARE(vco.getTable(0)->at(3250), qint8(0));
        // Only tables 0 and 1 exist, so table 2 is refused.
        QVERIFY(!vco.writeTable(out, 0, 2, 2));
        QVERIFY(log.texts(QtWarningMsg).join('\n').contains("(vco_arr) != nullptr"));
        QCOMPARE(out_bytes.size(), 0);
    }

    // toString begins with the bandwidth index and the type, then a range line, and ends with a
    // newline.
    void text()
    {
        TQCalibData data;
        data.getRange().setRange(1000000, 2000000, 3);
        data.setBandwidthIdx(2);
        data.setCalibrationType(FULL);
        QVERIFY(data.toString().startsWith(
            QStringLiteral("bw idx: 2, calib type: ETQCalibrationType::FULL\ncalib range: ")));
        QVERIFY(data.toString().endsWith('\n'));
    }
};

QTEST_GUILESS_MAIN(TstTQCalibData)
#include "tst_tqcalibdata.moc"
