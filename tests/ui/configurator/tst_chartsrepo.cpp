// The chart arrangement sets of every device class: sizes, the cells of each arrangement and their pictures.
#include "core/common/modules/Generics.h"
#include "ui/configurator/ChartsRepo.h"

#include <QTest>

using UI::UIConfig::ChartsRepo;
using UI::UIConfig::TChartArrange;
using UI::UIConfig::TChartArrangeCell;
using ZData::EDeviceClasses;

// Registered so the enum can be a QTest data column.
Q_DECLARE_METATYPE(ZData::EDeviceClasses)

namespace {

using Cells = std::array<TChartArrangeCell, 4>;

// A view that the arrangement leaves out: row -1 with zero spans.
constexpr TChartArrangeCell HIDDEN{-1, 0, 0, 0};

// Turns the four cells into text such as "(0,0,1,2) (-1,0,0,0) ...", so a mismatch shows every
// field in the QCOMPARE output.
QString describe(const Cells& cells)
{
    QStringList out;
    for (const TChartArrangeCell& cell : cells)
        out << QStringLiteral("(%1,%2,%3,%4)")
                   .arg(cell.row)
                   .arg(cell.col)
                   .arg(cell.row_span)
                   .arg(cell.col_span);
    return out.join(' ');
}

// The expected icon: the resource picture of that name, turned by rotation (0, 90, 180 or 270 in
// the rows) with Generics::rotatePixmap, then compared pixel by pixel.
QImage picture(const QString& name, qreal rotation)
{
    const QPixmap source(QStringLiteral(":/arrange/images/arrangement/%1.png").arg(name));
    return ZCore::UtilityModules::Generics::rotatePixmap(source, rotation).toImage();
}

} // namespace

// Declared so the four-cell array can be a data column too.
Q_DECLARE_METATYPE(Cells)

class TestChartsRepo : public QObject {
    Q_OBJECT

private slots:
    // Every later slot reads this singleton, so init must succeed first.
    void initTestCase() { QVERIFY(ChartsRepo::instance().init()); }

    void setOfClass_data()
    {
        QTest::addColumn<EDeviceClasses>("device_class");
        QTest::addColumn<int>("set_id");
        QTest::addColumn<int>("size");
        QTest::newRow("DEFAULT") << EDeviceClasses::DEFAULT << 0 << 1;
        QTest::newRow("TQ") << EDeviceClasses::VNA_TQ << 1 << 12;
        QTest::newRow("HX") << EDeviceClasses::VNA_HX << 2 << 12;
        QTest::newRow("QF test") << EDeviceClasses::VNA_QF_TEST << 3 << 1;
        QTest::newRow("KMO") << EDeviceClasses::KMO << 4 << 11;
        QTest::newRow("BEX") << EDeviceClasses::BEX << 5 << 1;
        // Class 9 is not listed among the device classes, and it gets set 0 and its single entry,
        // like DEFAULT.
        QTest::newRow("unregistered class") << EDeviceClasses(9) << 0 << 1;
    }

    void setOfClass()
    {
        QFETCH(EDeviceClasses, device_class);
        QFETCH(int, set_id);
        QFETCH(int, size);
        const ChartsRepo& repo = ChartsRepo::instance();
        QCOMPARE(int(repo.getArrangementSetId(device_class)), set_id);
        // Set ids are quint16 in the repository's interface, so the int column is narrowed here.
        QCOMPARE(repo.getArrangements(quint16(set_id)).size(), size);
    }

    // Set ids run from 0 to 5, so id 6 gives an empty vector rather than an error.
    void unknownSetIsEmpty() { QVERIFY(ChartsRepo::instance().getArrangements(6).isEmpty()); }

    // Every entry of the full sets, with the position it takes in the KMO set (-1: left out).
    void entries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("kmo_position");
        // Row names "entry 0" to "entry 11" follow the index into the TQ and HX sets.
        const auto row = [](int entry) { return QStringLiteral("entry %1").arg(entry); };
        QTest::newRow(qPrintable(row(0)))
            << 0 << QStringLiteral("charts_1") << 0 << Cells{{{0, 0, 1, 1}, HIDDEN, HIDDEN, HIDDEN}} << 0;
        QTest::newRow(qPrintable(row(1))) << 1 << QStringLiteral("charts_2") << 0
                                          << Cells{{{0, 0, 1, 2}, {1, 0, 1, 2}, HIDDEN, HIDDEN}} << 1;
        QTest::newRow(qPrintable(row(2))) << 2 << QStringLiteral("charts_2") << 90
                                          << Cells{{{0, 0, 2, 1}, {0, 1, 2, 1}, HIDDEN, HIDDEN}} << 2;
        QTest::newRow(qPrintable(row(3))) << 3 << QStringLiteral("charts_3") << 0
                                          << Cells{{{0, 0, 1, 3}, {1, 0, 1, 3}, {2, 0, 1, 3}, HIDDEN}} << 3;
        QTest::newRow(qPrintable(row(4))) << 4 << QStringLiteral("charts_3") << 90
                                          << Cells{{{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 3, 1}, HIDDEN}} << 4;
        // Entry 5 is the only one missing from KMO. KMO keeps the other eleven in order, so
        // entries 6 to 11 sit one place earlier, at positions 5 to 10.
        QTest::newRow(qPrintable(row(5))) << 5 << QStringLiteral("charts_3_half") << 0
                                          << Cells{{{0, 0, 1, 2}, HIDDEN, {1, 0, 1, 1}, {1, 1, 1, 1}}} << -1;
        QTest::newRow(qPrintable(row(6))) << 6 << QStringLiteral("charts_3_half") << 90
                                          << Cells{{{0, 0, 1, 1}, {0, 1, 2, 1}, {1, 0, 1, 1}, HIDDEN}} << 5;
        QTest::newRow(qPrintable(row(7))) << 7 << QStringLiteral("charts_3_half") << 180
                                          << Cells{{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 2}, HIDDEN}} << 6;
        QTest::newRow(qPrintable(row(8))) << 8 << QStringLiteral("charts_3_half") << 270
                                          << Cells{{{0, 0, 2, 1}, {0, 1, 1, 1}, HIDDEN, {1, 1, 1, 1}}} << 7;
        QTest::newRow(qPrintable(row(9)))
            << 9 << QStringLiteral("charts_4") << 0
            << Cells{{{0, 0, 1, 4}, {1, 0, 1, 4}, {2, 0, 1, 4}, {3, 0, 1, 4}}} << 8;
        QTest::newRow(qPrintable(row(10)))
            << 10 << QStringLiteral("charts_4") << 90
            << Cells{{{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}, {0, 3, 4, 1}}} << 9;
        QTest::newRow(qPrintable(row(11)))
            << 11 << QStringLiteral("charts_4_cross") << 0
            << Cells{{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}}} << 10;
    }

    void entries()
    {
        QFETCH(int, entry);
        QFETCH(QString, picture);
        QFETCH(int, rotation);
        QFETCH(Cells, cells);
        QFETCH(int, kmo_position);
        const ChartsRepo& repo = ChartsRepo::instance();
        const QImage expected_picture = ::picture(picture, rotation);
        QVERIFY(!expected_picture.isNull());
        // Sets 1 and 2 (TQ and HX) must match at every index, in both cells and picture.
        for (quint16 set_id : {quint16(1), quint16(2)}) {
            const TChartArrange arrange = repo.getArrangements(set_id).at(entry);
            QCOMPARE(describe(arrange.cells), describe(cells));
            // QImage equality compares pixel data, so a wrongly rotated icon fails even if the
            // cells match.
            QVERIFY(arrange.icon.toImage() == expected_picture);
        }
        const QVector<TChartArrange> kmo = repo.getArrangements(4);
        // With no KMO position, the check is that no KMO arrangement has these cells at all.
        if (kmo_position < 0) {
            for (const TChartArrange& arrange : kmo)
                QVERIFY(describe(arrange.cells) != describe(cells));
        } else {
            QCOMPARE(describe(kmo.at(kmo_position).cells), describe(cells));
            QVERIFY(kmo.at(kmo_position).icon.toImage() == expected_picture);
        }
    }

    // The single-entry sets; the first arrangement of every other set shows view 0 alone.
    void singleSets_data()
    {
        QTest::addColumn<int>("set_id");
        QTest::addColumn<Cells>("first");
        QTest::addColumn<QString>("picture");
        // View 0 alone fills the grid, and the other three views are hidden.
        const Cells alone{{{0, 0, 1, 1}, HIDDEN, HIDDEN, HIDDEN}};
        QTest::newRow("DEFAULT") << 0 << alone << QStringLiteral("charts_1");
        QTest::newRow("TQ") << 1 << alone << QStringLiteral("charts_1");
        QTest::newRow("HX") << 2 << alone << QStringLiteral("charts_1");
        QTest::newRow("KMO") << 4 << alone << QStringLiteral("charts_1");
        // The QF test set has one entry, three stacked rows, rather than view 0 alone.
        QTest::newRow("QF test stacks three")
            << 3 << Cells{{{0, 0, 1, 3}, {1, 0, 1, 3}, {2, 0, 1, 3}, HIDDEN}} << QStringLiteral("charts_3");
        QTest::newRow("BEX two by two")
            << 5 << Cells{{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}}}
            << QStringLiteral("charts_4_cross");
    }

    void singleSets()
    {
        QFETCH(int, set_id);
        QFETCH(Cells, first);
        QFETCH(QString, picture);
        const TChartArrange arrange = ChartsRepo::instance().getArrangements(quint16(set_id)).at(0);
        QCOMPARE(describe(arrange.cells), describe(first));
        QVERIFY(arrange.icon.toImage() == ::picture(picture, 0));
    }

    // A turned picture differs from the upright one, so the pixel checks above can tell them apart.
    void turnedPictureDiffers()
    {
        const QVector<TChartArrange> kmo = ChartsRepo::instance().getArrangements(4);
        // KMO position 5 holds entry 6, charts_3_half turned by 90.
        QVERIFY(kmo.at(5).icon.toImage() == picture(QStringLiteral("charts_3_half"), 90));
        QVERIFY(kmo.at(5).icon.toImage() != picture(QStringLiteral("charts_3_half"), 0));
    }

    // Copies: a caller changing its set leaves the repository's as it was.
    void setsAreCopies()
    {
        QVector<TChartArrange> set = ChartsRepo::instance().getArrangements(5);
        // Writing into the returned vector must detach it from the repository's data, so the later
        // read still sees row 0.
        set[0].cells[0] = HIDDEN;
        set.clear();
        // Cast to qint8 so that both sides of QCOMPARE have the row field's type.
        QCOMPARE(ChartsRepo::instance().getArrangements(5).at(0).cells[0].row, qint8(0));
    }
};

QTEST_MAIN(TestChartsRepo)
#include "tst_chartsrepo.moc"
