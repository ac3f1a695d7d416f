/*
 * Tests TVersion, a three-part version number with one shared failed value whose three parts are
 * each 4294967295. The lenient string constructor splits on dots and drops empty parts, then reads
 * each part as a number or 0. A part count other than three, or all parts at the failed value,
 * yields the failed version. fromPlainText is the strict reading: it accepts only plain digits and
 * either refuses or drops empty parts. Comparison goes part by part as numbers, so the failed
 * value orders above every other version.
 */
#include "core/common/TVersion.h"

#include <QTest>

using ZCore::TVersion;

class TestTVersion : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("printed");
        // This is how the failed version prints.
        const QString failedText = QStringLiteral("4294967295.4294967295.4294967295");
        QTest::newRow("plain") << "2.11.10" << false << "2.11.10";
        // The empty part between the dots is dropped, leaving the three parts 1, 2 and 3.
        QTest::newRow("empty part dropped") << "1..2.3" << false << "1.2.3";
        QTest::newRow("outer dots dropped") << ".1.2.3." << false << "1.2.3";
        // After empty parts are dropped, any count other than three gives the failed value.
        QTest::newRow("two parts") << "1.2" << true << failedText;
        QTest::newRow("four parts") << "1.2.3.4" << true << failedText;
        QTest::newRow("empty") << "" << true << failedText;
        // A part that does not convert as a whole reads 0 without failing the version, so "1x"
        // also reads 0.
        QTest::newRow("text parts") << "a.b.c" << false << "0.0.0";
        QTest::newRow("one text part") << "2.11.x" << false << "2.11.0";
        QTest::newRow("digits then a letter") << "2.1x.10" << false << "2.0.10";
        // Negative and hexadecimal parts read 0 as well.
        QTest::newRow("minus ones") << "-1.-1.-1" << false << "0.0.0";
        QTest::newRow("one negative part") << "-1.0.0" << false << "0.0.0";
        QTest::newRow("hexadecimal") << "0x1.0.0" << false << "0.0.0";
        // 4294967296 does not fit and reads 0, while 4294967295 fits and is kept. A single part at
        // that value does not make the version failed.
        QTest::newRow("beyond 32 bits") << "3.4294967296.1" << false << "3.0.1";
        QTest::newRow("the failed part alone") << "3.4294967295.1" << false << "3.4294967295.1";
        QTest::newRow("every part failed") << failedText << true << failedText;
        QTest::newRow("large part") << "3.4000000000.1" << false << "3.4000000000.1";
        // Blanks around a part and a trailing line end are ignored.
        QTest::newRow("blanks around a part") << " 2. 11 .10" << false << "2.11.10";
        QTest::newRow("trailing line end") << "2.11.10\n" << false << "2.11.10";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, failed);
        QFETCH(QString, printed);
        const TVersion version(text);
        QCOMPARE(version.isFailed(), failed);
        QCOMPARE(version.toString(), printed);
        // isFailed() agrees with equality to the shared failed value.
        QCOMPARE(version == TVersion::failed(), failed);
    }

    void fromParts()
    {
        QCOMPARE((TVersion{2, 9, 82}).toString(), QStringLiteral("2.9.82"));
        QVERIFY((TVersion{2, 9, 82}) == TVersion(QStringLiteral("2.9.82")));
        // The brace form needs exactly three parts, and an empty or shorter or longer list gives
        // the failed value.
        QVERIFY((TVersion{1, 2}).isFailed());
        QVERIFY((TVersion{1, 2, 3, 4}).isFailed());
        QVERIFY((TVersion{}).isFailed());
        QVERIFY((TVersion{-1, -1, -1}).isFailed());
        // Components are unsigned: a negative part wraps, and only all three at -1 is the failed value.
        QCOMPARE((TVersion{-1, -1, 0}).toString(), QStringLiteral("4294967295.4294967295.0"));
        QVERIFY(!(TVersion{-1, -1, 0}).isFailed());
        // -2 wraps to 4294967294, which is larger than 1.
        QVERIFY((TVersion{0, 0, -2}) > (TVersion{0, 0, 1}));
    }

    void compare_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("minor compared as a number") << "2.11.10"
                                                    << "2.9.82" << 1;
        QTest::newRow("equal") << "1.2.3"
                               << "1.2.3" << 0;
        QTest::newRow("patch") << "1.2.3"
                               << "1.2.4" << -1;
        QTest::newRow("minor before patch") << "1.3.0"
                                            << "1.2.9" << 1;
        QTest::newRow("major before minor") << "2.0.0"
                                            << "1.99.99" << 1;
        QTest::newRow("failed above 99.99.99") << ""
                                               << "99.99.99" << 1;
        QTest::newRow("failed above the largest parts") << "x"
                                                        << "4294967295.4294967295.4294967294" << 1;
        QTest::newRow("a part that does not convert reads 0") << "2.11.x"
                                                              << "2.11.0" << 0;
        QTest::newRow("2.11.x below 2.11.1") << "2.11.x"
                                             << "2.11.1" << -1;
        QTest::newRow("failed equals failed") << "1.2"
                                              << "" << 0;
        QTest::newRow("zero") << "0.0.0"
                              << "0.0.1" << -1;
    }

    void compare()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        const TVersion a(left);
        const TVersion b(right);
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a != b, order != 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a <= b, order <= 0);
        QCOMPARE(a > b, order > 0);
        QCOMPARE(a >= b, order >= 0);
        // The same relation seen from the other side.
        QCOMPARE(b > a, order < 0);
        QCOMPARE(b <= a, order >= 0);
    }

    // An offered version reads only from plain digits; everything the lenient reading would turn into
    // another version is the failed value. An empty part is no version in a manifest, and dropped from the
    // server's firmware version.
    void fromPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // empty parts refused
        QTest::addColumn<QString>("dropped"); // empty parts dropped
        const QString failedText = QStringLiteral("4294967295.4294967295.4294967295");
        QTest::newRow("plain") << "2.11.10"
                               << "2.11.10"
                               << "2.11.10";
        QTest::newRow("line end") << "2.11.10\n"
                                  << "2.11.10"
                                  << "2.11.10";
        // In the refusing mode an empty part makes the version failed. In the dropping mode the
        // empty part is removed, and 3.0.0 remains.
        QTest::newRow("empty part") << "3..0.0" << failedText << "3.0.0";
        QTest::newRow("outer dot") << ".1.2.3" << failedText << "1.2.3";
        QTest::newRow("trailing dot") << "1.2.3." << failedText << "1.2.3";
        // A blank part is not empty, so it fails in both modes. Dropping the empty part in "1..2"
        // leaves two parts, which also fails.
        QTest::newRow("blank part") << "3. .0.0" << failedText << failedText;
        QTest::newRow("two parts and an empty one") << "1..2" << failedText << failedText;
        QTest::newRow("letter") << "2.11.x" << failedText << failedText;
        QTest::newRow("digits then a letter") << "2.1x.10" << failedText << failedText;
        QTest::newRow("letter beside an empty part") << "2..1x.10" << failedText << failedText;
        // Signs fail in the strict reading, whereas the lenient constructor reads -1 as 0.
        QTest::newRow("negative") << "-1.0.0" << failedText << failedText;
        QTest::newRow("plus sign") << "+1.0.0" << failedText << failedText;
        QTest::newRow("beyond 32 bits") << "3.4294967296.1" << failedText << failedText;
        // The strict reading refuses a part at 4294967295 even alone, which the lenient
        // constructor keeps.
        QTest::newRow("the failed part") << "3.4294967295.1" << failedText << failedText;
        QTest::newRow("two parts") << "1.2" << failedText << failedText;
        QTest::newRow("four parts") << "1.2.3.4" << failedText << failedText;
        QTest::newRow("empty") << "" << failedText << failedText;
        // Dropping every empty part leaves no parts, so the result is the failed value.
        QTest::newRow("dots only") << "..." << failedText << failedText;
    }

    void fromPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QFETCH(QString, dropped);
        // Each row is checked under both empty-part modes.
        QCOMPARE(TVersion::fromPlainText(text, TVersion::EmptyParts::Refused).toString(), refused);
        QCOMPARE(TVersion::fromPlainText(text, TVersion::EmptyParts::Dropped).toString(), dropped);
    }

    void failedIsOneSharedValue()
    {
        // failed() hands out a reference to one object, so every call yields the same address.
        QCOMPARE(&TVersion::failed(), &TVersion::failed());
        QVERIFY(TVersion::failed().isFailed());
        QCOMPARE(TVersion::failed().toString(), QStringLiteral("4294967295.4294967295.4294967295"));
    }
};

QTEST_GUILESS_MAIN(TestTVersion)
#include "tst_tversion.moc"
