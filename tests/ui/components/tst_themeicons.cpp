// The icons handed out by name: one icon per picture and theme variant, so the pixmaps an icon renders,
// cached under the icon's identity, are reused however often a button is given it again.
#include "ui/components/ThemeIcons.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using Ui::Components::ThemeIcons;

class TestThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeIcons::setDark(false); }

    void samePictureSameIcon()
    {
        const QIcon connected = ThemeIcons::icon(QStringLiteral("connected"));
        QVERIFY(!connected.isNull());
        QCOMPARE(ThemeIcons::icon(QStringLiteral("connected")).cacheKey(), connected.cacheKey());
        QVERIFY(ThemeIcons::icon(QStringLiteral("disconnected")).cacheKey() != connected.cacheKey());
        // The rendered pixmap is the one the first request made.
        const QPixmap first = connected.pixmap(QSize(24, 24));
        QCOMPARE(ThemeIcons::icon(QStringLiteral("connected")).pixmap(QSize(24, 24)).cacheKey(),
                 first.cacheKey());
    }

    void variantPerTheme()
    {
        const QIcon light = ThemeIcons::icon(QStringLiteral("connected"));
        ThemeIcons::setDark(true);
        const QIcon dark = ThemeIcons::icon(QStringLiteral("connected"));
        QVERIFY(!dark.isNull());
        QVERIFY(dark.cacheKey() != light.cacheKey());
        QCOMPARE(ThemeIcons::icon(QStringLiteral("connected")).cacheKey(), dark.cacheKey());
        ThemeIcons::setDark(false);
        QCOMPARE(ThemeIcons::icon(QStringLiteral("connected")).cacheKey(), light.cacheKey());
    }

    // A button's icon is known by its picture, whatever path gave it: the forms' suffixed paths, the plain
    // ones, either variant; another picture is no theme icon.
    void nameOfAButtonsIcon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("form path") << ":/ui/refresh.svg"
                                   << "refresh";
        QTest::newRow("plain path") << ":/ui/refresh"
                                    << "refresh";
        QTest::newRow("name that begins another") << ":/ui/remove.svg"
                                                  << "remove";
        QTest::newRow("dark variant") << ":/ui/light/remove_all.svg"
                                      << "remove_all";
        QTest::newRow("other picture") << ":/app_icon.png"
                                       << "";
    }

    void nameOfAButtonsIcon()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QPushButton button;
        button.setIcon(QIcon(path));
        QCOMPARE(ThemeIcons::nameOf(&button), name);
        if (name.isEmpty())
            return;
        ThemeIcons::setDark(true);
        QCOMPARE(button.icon().pixmap(24, 24).toImage(),
                 QIcon(ThemeIcons::path(name, true)).pixmap(24, 24).toImage());
    }
};

QTEST_MAIN(TestThemeIcons)
#include "tst_themeicons.moc"
