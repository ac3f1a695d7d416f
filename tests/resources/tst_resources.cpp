/*
 * Checks the application's built-in resources as a Qt Test suite. Each icon under ':/ui' must
 * render at several sizes under its plain and '.svg' names, and that folder must hold exactly
 * those entries. Every resource path named in the sources must exist, the raster pictures must
 * have their expected sizes, the chart backgrounds must fill their square, and the default style
 * sheet must apply without warnings. Data-driven slots pair a '_data' function that adds rows with
 * the test that fetches them. drawnPixels is the shared test of whether anything was painted, and
 * renderSvg draws an SVG into a transparent square so pixel positions map to chart coordinates.
 */
#include "support/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Number of pixels that are not fully transparent.
int drawnPixels(const QImage& image)
{
    int n = 0;
    // Visits every pixel; a null image has zero height, so the count is 0.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// Each name must exist under ':/ui/' both bare and with '.svg'; iconFolderHoldsOneSetOfIcons
// requires exactly these 29 names, so a new icon must be added here too.
const QList<const char*> ICON_NAMES{
    "add",        "save",       "apply",        "clear",          "shown",      "resume_scan",
    "temp_save",  "configure",  "connected",    "menu_drawer",    "bug_report", "cancel",
    "remove_all", "open_log",   "finish",       "arrow_left",     "download",   "hidden",
    "remove",     "upload",     "disconnected", "refresh",        "pause_scan", "appdata_folder",
    "feedback",   "screenshot", "open_file",    "copy_clipboard", "arrow_right"};

// PNG names under ':/arrange/images/arrangement/'; pictures expects each to be 64x64 and
// arrangementsDiffer expects all six to differ.
const char* const ARRANGEMENTS[] = {"charts_1",      "charts_2", "charts_3",
                                    "charts_3_half", "charts_4", "charts_4_cross"};

QString arrangementPath(const char* name)
{
    return QStringLiteral(":/arrange/images/arrangement/%1.png").arg(QLatin1String(name));
}

QImage renderSvg(const QString& path, int side)
{
    QSvgRenderer renderer(path);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    // One row per icon, named after it, so a failure report names the icon.
    void icons_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : ICON_NAMES)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void icons()
    {
        QFETCH(QString, name);
        const QIcon icon(QStringLiteral(":/ui/") + name);
        QVERIFY(!icon.isNull());
        // At 16, 24 and 48 pixels the pixmap must be exactly that size and have more drawn pixels
        // than its side, e.g. more than 24 at 24x24, so a blank or nearly empty rendering fails.
        for (int side : {16, 24, 48}) {
            const QImage image = icon.pixmap(side, side).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            QVERIFY(drawnPixels(image) > side);
        }
    }

    // The forms and the code load icons by their suffixed names, which spares the format probing; each
    // shows the same picture as its plain name.
    void suffixedIcons_data() { icons_data(); }

    // Compares the 24x24 renderings pixel for pixel; the drawn-pixel check comes first because two
    // empty renderings would also compare equal.
    void suffixedIcons()
    {
        QFETCH(QString, name);
        const QString plain_path = QStringLiteral(":/ui/") + name;
        const QImage plain = QIcon(plain_path).pixmap(24, 24).toImage();
        const QImage suffixed = QIcon(plain_path + QStringLiteral(".svg")).pixmap(24, 24).toImage();
        QVERIFY2(drawnPixels(suffixed) > 24, qPrintable(plain_path));
        QCOMPARE(suffixed, plain);
    }

    // One picture per icon path: the icon folder holds the icons under their two names and nothing else.
    void iconFolderHoldsOneSetOfIcons()
    {
        // Builds the plain and '.svg' name of each icon, e.g. 'add' and 'add.svg', then sorts them
        // to line up with the folder's name-ordered listing.
        QStringList expected;
        for (int row = 0; row < ICON_NAMES.size(); ++row)
            expected << QLatin1String(ICON_NAMES.at(row))
                     << QLatin1String(ICON_NAMES.at(row)) + QStringLiteral(".svg");
        expected.sort();
        QCOMPARE(QDir(QStringLiteral(":/ui")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 expected);
    }

    // Every resource path the forms and the code name is in the resources.
    void namedPathsExist()
    {
        // A path in a string literal or between the tags of a form; one with a placeholder is left out.
        const QRegularExpression named(QStringLiteral("[\">](:/[^\"<>%\\s]*)[\"<]"));
        // The regex captures a run after ':/' that holds no quote, angle bracket, percent sign or
        // space. For example, QIcon(":/ui/add.svg") yields :/ui/add.svg. In
        // ":/translation/quillon_%1.qm" the run stops at the percent sign, no closing quote
        // follows, and nothing is captured.
        QStringList missing;
        QSet<QString> found;
        // Scans the app, core, charts and ui trees below TQS_SOURCE_DIR recursively for .cpp, .h
        // and .ui files.
        for (const char* folder : {"app", "core", "charts", "ui"}) {
            QDirIterator files(QStringLiteral(TQS_SOURCE_DIR "/") + QLatin1String(folder),
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                               QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                // An unreadable file fails the test instead of being skipped, so the scan cannot
                // pass by reading less.
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                QRegularExpressionMatchIterator matches =
                    named.globalMatch(QString::fromUtf8(file.readAll()));
                while (matches.hasNext()) {
                    const QString path = matches.next().captured(1);
                    found << path;
                    // QFileInfo::exists resolves ':/' paths inside the compiled resources.
                    if (!QFileInfo::exists(path))
                        missing << QStringLiteral("%1 in %2").arg(path, file.fileName());
                }
            }
        }
        // These two known uses show the scan actually found sources; with a wrong source folder,
        // missing would stay empty and the test would pass.
        QVERIFY(found.contains(QStringLiteral(":/ui/connected.svg")));
        QVERIFY(found.contains(QStringLiteral(":/ui/remove_all.svg")));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Expected pixel sizes per picture; both the plain and the suffixed application icon path
        // must load.
        QTest::newRow("logo") << ":/logo_pic" << QSize(240, 52);
        QTest::newRow("application icon") << ":/app_icon" << QSize(128, 128);
        QTest::newRow("application icon, suffixed") << ":/app_icon.png" << QSize(128, 128);
        for (const char* name : ARRANGEMENTS)
            QTest::newRow(name) << arrangementPath(name) << QSize(64, 64);
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QCOMPARE(image.size(), size);
        // More drawn pixels than the width, e.g. above 240 for the 240x52 logo, rules out a blank
        // image of the right size.
        QVERIFY(drawnPixels(image) > size.width());
    }

    void arrangementsDiffer()
    {
        QList<QImage> images;
        for (const char* name : ARRANGEMENTS) {
            const QImage image(arrangementPath(name));
            // Each image is compared with all earlier ones, so any two equal arrangements fail,
            // reported under the later name.
            for (const QImage& other : images)
                QVERIFY2(image != other, name);
            images.append(image);
        }
    }

    // The unit circle of the chart fills the square picture: the axes map +/-1 onto its edges.
    void chartBackgrounds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("smith") << ":/images/smith_chart.svg";
        QTest::newRow("polar") << ":/images/polar_chart.svg";
    }

    void chartBackgrounds()
    {
        QFETCH(QString, path);
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // A square view box lets the square rendering scale evenly in both directions, so the
        // chart's extremes land on the image's edges.
        QCOMPARE(renderer.viewBoxF().width(), renderer.viewBoxF().height());
        QVERIFY(!QIcon(path).isNull());

        const int side = 200;
        const QImage image = renderSvg(path, side);
        // mid is 100: the four edge midpoints (rows and columns 0 and 199) must be painted because
        // the unit circle touches them, and the four corners, outside the circle, must stay
        // transparent.
        const int mid = side / 2;
        for (const QPoint& edge :
             {QPoint(mid, 0), QPoint(mid, side - 1), QPoint(0, mid), QPoint(side - 1, mid)})
            QVERIFY2(qAlpha(image.pixel(edge)) > 0,
                     qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }

    // Constant-resistance circles all touch the point (1, 0) at the right edge; the r = 1 circle
    // passes through the centre.
    void smithChartGeometry()
    {
        // On 400 pixels, chart coordinate u sits at pixel 200 + 200u, and the other axis is
        // likewise 200 pixels per unit from row 200. The later probe at pixel (20, 160) is
        // therefore 0.9 left of centre and 0.2 off the axis.
        const int side = 400;
        const QImage image = renderSvg(QStringLiteral(":/images/smith_chart.svg"), side);
        // r = 1: centre (0.5, 0), radius 0.5 -> crosses the vertical through x = 0.5 at y = +/-0.5.
        const int x = side * 3 / 4;
        const int y = side / 2 - side / 4;
        // Counts painted pixels in the five rows 98 to 102 of column 300, to allow for line width
        // and anti-aliasing.
        int near = 0;
        for (int dy = -2; dy <= 2; ++dy)
            near += qAlpha(image.pixel(x, y + dy)) > 0 ? 1 : 0;
        // One painted pixel among the five is enough.
        QVERIFY(near > 0);
        // Off every grid line: a point just inside the unit circle on the left half, between circles.
        QCOMPARE(qAlpha(image.pixel(side / 2 - side * 45 / 100, side / 2 - side * 10 / 100)), 0);
    }

    void styleSheetApplies()
    {
        QFile file(QStringLiteral(":/styles/default.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());
        // Checking the sheet's text guards against an empty or different file passing the checks
        // below.
        QVERIFY(sheet.contains(QLatin1String("combobox-popup: 0")));

        // The capture starts before the sheet is applied, so warnings from parsing and polishing
        // are caught. ensurePolished makes each widget take the sheet now rather than when shown.
        LogCapture messages;
        qApp->setStyleSheet(sheet);
        QCheckBox check;
        QComboBox combo;
        QScrollBar bar(Qt::Vertical);
        check.ensurePolished();
        combo.ensurePolished();
        bar.ensurePolished();
        // The vertical scroll bar's hinted width must be exactly 15, which shows the sheet's
        // scroll bar rules took effect.
        QCOMPARE(bar.sizeHint().width(), 15);
        QCOMPARE(messages.texts(QtWarningMsg), QStringList());
        // Clearing the application sheet keeps it from reaching any later test in the same
        // process.
        qApp->setStyleSheet(QString());
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and pixmaps here need.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
