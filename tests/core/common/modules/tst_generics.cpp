/*
 * Tests the Generics pixmap helpers by building pictures of known solid colours and checking the
 * size and single-pixel colours of each result. initTestCase writes a 10 x 6 green PNG into a
 * temporary directory once, and the loading and centredImage tests read that file. The rotation
 * and frame tests paint their own pixmaps in memory. The pixel helper turns each lookup into an
 * exact colour comparison.
 */
#include "core/common/modules/Generics.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace Generics = ZCore::UtilityModules::Generics;

class TestGenerics : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _image;

    // QPixmap has no per-pixel read, so each lookup converts the whole pixmap to a QImage first.
    static QColor pixel(const QPixmap& pixmap, int x, int y) { return pixmap.toImage().pixelColor(x, y); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _image = _dir.filePath(QStringLiteral("green.png"));
        // Format_RGB32 carries no alpha, so the saved PNG is opaque and its green compares exactly
        // with QColor(Qt::green) once loaded.
        QImage image(10, 6, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(_image));
    }

    void loading()
    {
        QCOMPARE(Generics::pixmapFromFile(_image).size(), QSize(10, 6));
        // A missing file gives a null pixmap rather than a failure the caller must catch.
        QVERIFY(Generics::pixmapFromFile(_dir.filePath(QStringLiteral("none.png"))).isNull());
        const QIcon icon = Generics::iconFromFile(_image);
        QVERIFY(!icon.isNull());
        // Pixel (2, 1) lies inside the 5 x 3 result, away from its edges, so it must still be pure
        // green after scaling.
        const QPixmap small = Generics::iconPixmap(icon, QSize(5, 3));
        QCOMPARE(small.size(), QSize(5, 3));
        QCOMPARE(pixel(small, 2, 1), QColor(Qt::green));
    }

    void rotation()
    {
        QPixmap pixmap(40, 20);
        pixmap.fill(Qt::blue);
        {
            // The painter lives in its own block so painting has ended before the pixmap is
            // rotated.
            QPainter painter(&pixmap);
            painter.fillRect(0, 0, 20, 20, Qt::red);
        }
        const QPixmap turned = Generics::rotatePixmap(pixmap, 90);
        QCOMPARE(turned.size(), QSize(20, 40));
        // Clockwise on screen: the left half ends on top.
        QCOMPARE(pixel(turned, 10, 5), QColor(Qt::red));
        // (10, 35) lies in the lower half, rows 20 to 39, which is where the blue right half must
        // land after the turn.
        QCOMPARE(pixel(turned, 10, 35), QColor(Qt::blue));
        // An angle of 0 keeps the original 40 x 20 size.
        QCOMPARE(Generics::rotatePixmap(pixmap, 0).size(), pixmap.size());
    }

    void centredImage()
    {
        const QPixmap result = Generics::pixmapWithCentredImage(_image, QSize(30, 20), Qt::white);
        QCOMPARE(result.size(), QSize(30, 20));
        // The 10 x 6 image starts at ((30 - 10) / 2, (20 - 6) / 2) = (10, 7).
        QCOMPARE(pixel(result, 10, 7), QColor(Qt::green));
        // (19, 12) is the image's last pixel: 10 + 10 - 1 and 7 + 6 - 1.
        QCOMPARE(pixel(result, 19, 12), QColor(Qt::green));
        // These three probes sit one pixel left of, right of and below the image, so the image is
        // neither shifted nor enlarged.
        QCOMPARE(pixel(result, 9, 7), QColor(Qt::white));
        QCOMPARE(pixel(result, 20, 12), QColor(Qt::white));
        QCOMPARE(pixel(result, 10, 13), QColor(Qt::white));

        // Both margins are odd (13 - 10 = 3 and 9 - 6 = 3), and integer halving puts the image at
        // (1, 1), leaving the extra pixel on the right and bottom.
        const QPixmap odd = Generics::pixmapWithCentredImage(_image, QSize(13, 9), Qt::white);
        QCOMPARE(pixel(odd, 1, 1), QColor(Qt::green));
        QCOMPARE(pixel(odd, 0, 1), QColor(Qt::white));

        // A missing image still yields a pixmap of the requested size, filled with the background
        // colour.
        const QPixmap missing = Generics::pixmapWithCentredImage(_dir.filePath(QStringLiteral("none.png")),
                                                                 QSize(4, 4), Qt::gray);
        QCOMPARE(pixel(missing, 2, 2), QColor(Qt::gray));
        // A zero size gives a null pixmap.
        QVERIFY(Generics::pixmapWithCentredImage(_image, QSize(0, 0), Qt::white).isNull());
    }

    void frame()
    {
        QPixmap pixmap(10, 10);
        pixmap.fill(Qt::white);
        // A 1-pixel frame must cover rows and columns 0 and 9, corners included, while (1, 1) and
        // (8, 8) stay white, so the stroke stays on the outermost pixels.
        Generics::drawFrame(pixmap, 1, Qt::black, Qt::MiterJoin);
        for (const QPoint& edge :
             {QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9), QPoint(5, 0), QPoint(9, 5)})
            QCOMPARE(pixel(pixmap, edge.x(), edge.y()), QColor(Qt::black));
        QCOMPARE(pixel(pixmap, 1, 1), QColor(Qt::white));
        QCOMPARE(pixel(pixmap, 8, 8), QColor(Qt::white));

        // A null pixmap must be accepted and left null.
        QPixmap none;
        Generics::drawFrame(none, 2, Qt::black, Qt::RoundJoin);
        QVERIFY(none.isNull());
    }
};

QTEST_MAIN(TestGenerics)
#include "tst_generics.moc"
