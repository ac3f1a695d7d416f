/*
 * Tests the UI helpers: null handling, exact log lines, style sheets, palettes, combo items, time
 * stamps, screen placement, and widgets that hide or delete themselves. Each test function gets a
 * fresh LogCapture, so every log comparison sees only its own lines. The three constants hold
 * lines the positioning helpers log: one on entry to each helper, and one when they are given a
 * null widget. When the fix helper has to re-centre a widget, its log must show its own entry line
 * followed by the centring helper's entry line, since it goes through that helper. Placement is
 * checked against the primary screen's geometry.
 */
#include "core/common/modules/UI.h"

#include "support/EventWait.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace UI = ZCore::UtilityModules::UI;

namespace {

// Both positioning helpers log this after their entry line when given nullptr.
const QString NULL_WIDGET_LINE = QStringLiteral("Utility::UI >> given widget is nullptr");
const QString CENTRE_ENTRY_LINE =
    QStringLiteral("Utility::UI >> ZCore::UtilityModules::UI::setWidgetAtScreenCenter..");
const QString FIX_ENTRY_LINE =
    QStringLiteral("Utility::UI >> ZCore::UtilityModules::UI::tryToFixWidgetScreenPos..");

} // namespace

class TestUI : public QObject {
    Q_OBJECT

    std::optional<LogCapture> _log;

private slots:
    void init() { _log.emplace(); }
    void cleanup() { _log.reset(); }

    void nullLabelAsserts()
    {
        // prependLabelText asserts on nullptr: exactly one Z_ASSERT line is logged, naming the
        // source file and the failed expression, and the test goes on running afterwards.
        UI::prependLabelText(nullptr, QStringLiteral("x"));
        QCOMPARE(_log->texts().size(), 1);
        QVERIFY(_log->texts().first().startsWith(QStringLiteral("Z_ASSERT core/common/modules/UI.cpp @ ")));
        QVERIFY(_log->texts().first().endsWith(QStringLiteral("\nfailed expression: (label) != nullptr")));
    }

    void nullWidgetsAreIgnored()
    {
        // These helpers return on nullptr without logging anything; copyPaletteBrush is tried with
        // each side null in turn.
        UI::setTextColor(nullptr, Qt::red);
        UI::prependTextColor(nullptr, Qt::red);
        UI::setButtonColor(nullptr, Qt::red);
        QWidget widget;
        UI::copyPaletteBrush(nullptr, QPalette::Window, &widget, QPalette::Base);
        UI::copyPaletteBrush(&widget, QPalette::Window, nullptr, QPalette::Base);
        UI::setComboItemEnabled(nullptr, 0, false);
        UI::showTemporarily(nullptr, 1);
        UI::showAndDeleteOnFinish(nullptr);
        QVERIFY(_log->texts().isEmpty());
    }

    void nullWidgetPositioning()
    {
        UI::setWidgetAtScreenCenter(nullptr);
        // The entry line comes first, then the null-widget line.
        QCOMPARE(_log->texts(), (QStringList{CENTRE_ENTRY_LINE, NULL_WIDGET_LINE}));
        _log->clear();
        UI::tryToFixWidgetScreenPos(nullptr);
        QCOMPARE(_log->texts(), (QStringList{FIX_ENTRY_LINE, NULL_WIDGET_LINE}));
    }

    void labelText()
    {
        QLabel label(QStringLiteral("Stop"));
        // The given text goes in front of the existing text.
        UI::prependLabelText(&label, QStringLiteral(" "));
        QCOMPARE(label.text(), QStringLiteral(" Stop"));
        QVERIFY(_log->texts().isEmpty());
    }

    void textColours()
    {
        QWidget widget;
        widget.setStyleSheet(QStringLiteral("font: bold"));
        // setTextColor replaces the whole style sheet and drops the font rule, while
        // prependTextColor keeps the old rules after a semicolon.
        UI::setTextColor(&widget, QColor(255, 0, 0));
        QCOMPARE(widget.styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        widget.setStyleSheet(QStringLiteral("font: bold"));
        UI::prependTextColor(&widget, QColor(1, 2, 3));
        QCOMPARE(widget.styleSheet(), QStringLiteral("color: rgb(1, 2, 3); font: bold"));
    }

    void paletteBrushes()
    {
        QWidget source;
        QWidget target;
        // The colour is set as a solid brush in all three colour groups, not only the active one.
        UI::setButtonColor(&target, Qt::green);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(target.palette().brush(group, QPalette::Button).color(), QColor(Qt::green));
            QCOMPARE(target.palette().brush(group, QPalette::Button).style(), Qt::SolidPattern);
        }

        QPalette palette = source.palette();
        // Only the source's Active and Inactive brushes are changed, yet the target ends up red in
        // every group, Disabled included, so the copy reads the active brush and writes it to all
        // three groups.
        palette.setBrush(QPalette::Active, QPalette::Window, QBrush(Qt::red));
        palette.setBrush(QPalette::Inactive, QPalette::Window, QBrush(Qt::blue));
        source.setPalette(palette);
        UI::copyPaletteBrush(&source, QPalette::Window, &target, QPalette::Base);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(target.palette().brush(group, QPalette::Base).color(), QColor(Qt::red));
    }

    // A new colour is a new palette, under which the style caches its pictures anew: the cached pictures go
    // with the change; setting the colour the button wears keeps the palette and the cache.
    void buttonColourChangeDropsCachedPictures()
    {
        QWidget button;
        UI::setButtonColor(&button, Qt::green);
        // The palette's cache key changes only when its content does, so comparing keys shows
        // whether setButtonColor installed a new palette.
        const qint64 green_key = button.palette().cacheKey();
        QPixmap picture(8, 8);
        picture.fill(Qt::blue);
        QVERIFY(QPixmapCache::insert(QStringLiteral("tst_ui-picture"), picture));

        // Setting the same colour again must keep the palette's key and leave the pixmap cache
        // untouched.
        UI::setButtonColor(&button, Qt::green);
        QCOMPARE(button.palette().cacheKey(), green_key);
        QPixmap found;
        QVERIFY(QPixmapCache::find(QStringLiteral("tst_ui-picture"), &found));

        UI::setButtonColor(&button, Qt::red);
        QVERIFY(button.palette().cacheKey() != green_key);
        QCOMPARE(button.palette().brush(QPalette::Disabled, QPalette::Button).color(), QColor(Qt::red));
        // The test itself inserted the probe entry, so its disappearance shows that the whole
        // pixmap cache was cleared, not just pictures drawn for the button.
        QVERIFY(!QPixmapCache::find(QStringLiteral("tst_ui-picture"), &found));
    }

    void comboItems()
    {
        QComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The default combo model is a QStandardItemModel, whose items carry the enabled flag the
        // helper changes.
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        QVERIFY(model);
        UI::setComboItemEnabled(&combo, 1, false);
        QVERIFY(!model->item(1)->isEnabled());
        QVERIFY(model->item(0)->isEnabled());
        UI::setComboItemEnabled(&combo, 1, true);
        QVERIFY(model->item(1)->isEnabled());
        // Index 3 is past the last of three items and -1 is before the first; both must simply be
        // ignored.
        UI::setComboItemEnabled(&combo, 3, false);
        UI::setComboItemEnabled(&combo, -1, false);

        QComboBox listCombo;
        QStringListModel listModel({QStringLiteral("x")});
        listCombo.setModel(&listModel);
        // A QStringListModel has no standard items, so the helper leaves its flags as they were
        // and the item stays enabled.
        UI::setComboItemEnabled(&listCombo, 0, false);
        QVERIFY(listModel.flags(listModel.index(0)).testFlag(Qt::ItemIsEnabled));
    }

    void stamps()
    {
        // The full stamp must be a date and a time joined by an underscore, with dots between the
        // time parts; timeStamp must match that time part alone.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}\\.\\d{2}\\.\\d{2}$"))
                    .match(UI::dateTimeStamp())
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{2}$"))
                    .match(UI::timeStamp())
                    .hasMatch());
    }

    void styleSheetFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("style.qss"));
        // The μ character makes the file hold non-ASCII bytes, so the comparison also checks that
        // the file is read as UTF-8.
        const QString style = QStringLiteral("QLabel { color: red; } /* \u03bc */");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(style.toUtf8());
        file.close();
        UI::loadStyleSheet(path);
        QCOMPARE(qApp->styleSheet(), style);
        QVERIFY(_log->texts().isEmpty());

        const QString missing = dir.filePath(QStringLiteral("missing.qss"));
        // A missing file keeps the current application style sheet and logs one line naming the
        // path.
        UI::loadStyleSheet(missing);
        QCOMPARE(qApp->styleSheet(), style);
        QCOMPARE(
            _log->texts(),
            QStringList{QStringLiteral("Utility::UI >> style from given path cannot be loaded: ") + missing});
        // The application style sheet is shared by later tests, so it is reset here.
        qApp->setStyleSheet(QString());
    }

    void centreOnScreen()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QWidget widget;
        widget.resize(101, 51);
        UI::setWidgetAtScreenCenter(&widget);
        // The offset (51, 26) is half of 101 x 51 rounded up, so odd widget sizes are checked
        // against the helper's rounding.
        QCOMPARE(widget.pos(), screen->geometry().center() - QPoint(51, 26));
        QCOMPARE(_log->texts(), QStringList{CENTRE_ENTRY_LINE});
    }

    void fixScreenPosition()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QWidget widget;
        widget.resize(100, 50);
        // At (10, 10) the widget is on the primary screen, so it is not moved and a no-need line
        // follows the entry line.
        widget.move(10, 10);
        UI::tryToFixWidgetScreenPos(&widget);
        QCOMPARE(widget.pos(), QPoint(10, 10));
        QCOMPARE(_log->texts(),
                 (QStringList{FIX_ENTRY_LINE,
                              QStringLiteral("Utility::UI >> no need to fix pos of the given widget")}));

        _log->clear();
        // Far off every screen, the widget is reset: the reset line is followed by the centring
        // helper's entry line, and the 100 x 50 size halves to an offset of (50, 25).
        widget.move(-5000, -5000);
        UI::tryToFixWidgetScreenPos(&widget);
        QCOMPARE(widget.pos(), screen->geometry().center() - QPoint(50, 25));
        QCOMPARE(_log->texts(),
                 (QStringList{FIX_ENTRY_LINE,
                              QStringLiteral("Utility::UI >> target widget appears to be missing on any "
                                             "screen. Resetting its postition.."),
                              CENTRE_ENTRY_LINE}));
    }

    void temporaryWidget()
    {
        QWidget widget;
        // The widget hides itself after 20 ms; QTRY_VERIFY keeps the event loop running until
        // then.
        UI::showTemporarily(&widget, 20);
        QVERIFY(widget.isVisible());
        QTRY_VERIFY(!widget.isVisible());

        // The timer belongs to the widget: deleting the widget first is safe.
        auto* gone = new QWidget;
        UI::showTemporarily(gone, 10);
        delete gone;
        // Waiting 30 ms, past the 10 ms delay, gives a timer that outlived the widget time to
        // fire.
        TqsTest::wait(30);
    }

    void dialogDeletedWhenFinished()
    {
        // A QPointer turns null when the dialog is deleted, which is how the test sees the
        // deletion.
        QPointer<QDialog> dialog = new QDialog;
        UI::showAndDeleteOnFinish(dialog);
        QVERIFY(dialog->isVisible());
        // accept() finishes the dialog; the test polls because the deletion need not happen at
        // once.
        dialog->accept();
        QTRY_VERIFY(dialog.isNull());
    }
};

QTEST_MAIN(TestUI)
#include "tst_ui.moc"
