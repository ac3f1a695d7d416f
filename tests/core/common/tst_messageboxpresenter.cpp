/*
 * Tests MessageBoxPresenter by letting it open a real QMessageBox and then inspecting that box
 * from the outside. For a modal box, a zero-delay timer is queued before present() is called. The
 * timer records what the open box shows and clicks the chosen button, so the checks run only after
 * present() has returned. For a modeless box, present() returns NoButton at once, the test finds
 * the box among the top-level widgets, and finishing the box must delete it.
 */
#include "core/common/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// QMessageBox::Icon must be a registered metatype before it can serve as a data column for
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestMessageBoxPresenter : public QObject {
    Q_OBJECT

    static QMessageBox* openBox()
    {
        // The first visible QMessageBox among the top-level widgets is returned. If none is
        // visible the result is nullptr, and the modal test then leaves seen.open false.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

private slots:
    void modalBoxReturnsTheButtonClicked_data()
    {
        QTest::addColumn<QMessageBox::Icon>("icon");
        // The button set and the button to click travel as plain ints and are cast back to the Qt
        // flag and enum types inside the test.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("click");
        QTest::newRow("critical, Ok")
            << QMessageBox::Critical << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        // A Yes|No box answered with No must make present() return No, not the first button.
        QTest::newRow("question, No")
            << QMessageBox::Question << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("question, Yes")
            << QMessageBox::Question << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    }

    void modalBoxReturnsTheButtonClicked()
    {
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(int, buttons);
        QFETCH(int, click);
        // The parent lives on the stack so the box's parentWidget() can be compared with its exact
        // address.
        QWidget parent;
        ZCore::IBoxPresenter::Box box;
        box.icon = icon;
        box.title = QStringLiteral("T");
        box.text = QStringLiteral("the text");
        box.buttons = QMessageBox::StandardButtons(buttons);
        box.parent = &parent;

        // Read the open box, then close it with the button; the checks run once exec has returned.
        struct Seen {
            bool open = false;
            bool modal = false;
            // Starting at true means the later check on hasDefault passes only if the timer
            // callback actually ran and overwrote it.
            bool hasDefault = true;
            QWidget* parent = nullptr;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QString title;
            QString text;
            int buttons = 0;
        } seen;
        // The timer is queued before present() and can only fire once an event loop runs, which
        // for the modal case is the box's own loop inside present().
        QTimer::singleShot(0, [&] {
            QMessageBox* shown = openBox();
            if (!shown)
                return;
            // Modal is checked both by the flag and by the application reporting this box as its
            // active modal widget.
            seen = {true,
                    shown->isModal() && QApplication::activeModalWidget() == shown,
                    shown->defaultButton() != nullptr,
                    shown->parentWidget(),
                    shown->icon(),
                    shown->windowTitle(),
                    shown->text(),
                    int(shown->standardButtons())};
            // If the requested button is not on the box, reject() still closes it so the box's
            // loop returns.
            if (QAbstractButton* button = shown->button(QMessageBox::StandardButton(click)))
                button->click();
            else
                shown->reject();
        });

        ZCore::MessageBoxPresenter presenter;
        const QMessageBox::StandardButton returned = presenter.present(box);
        QVERIFY(seen.open);
        QVERIFY(seen.modal);
        // The presenter must leave the box without a default button.
        QVERIFY(!seen.hasDefault);
        QCOMPARE(seen.parent, &parent);
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.title, QStringLiteral("T"));
        QCOMPARE(seen.text, QStringLiteral("the text"));
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(int(returned), click);
    }

    void modelessBoxIsShownAndDeletedWhenFinished()
    {
        QWidget parent;
        ZCore::IBoxPresenter::Box box;
        box.icon = QMessageBox::Warning;
        box.title = QStringLiteral("T");
        box.text = QStringLiteral("the text");
        box.buttons = QMessageBox::Ok;
        // Clearing modal takes the path where present() does not wait for an answer.
        box.modal = false;
        box.parent = &parent;

        ZCore::MessageBoxPresenter presenter;
        // A modeless box has no answer yet, so present() reports NoButton.
        QCOMPARE(presenter.present(box), QMessageBox::NoButton);

        // A QPointer clears itself when the box is deleted, which is how the test observes the
        // deletion.
        const QPointer<QMessageBox> shown = openBox();
        QVERIFY(shown);
        QVERIFY(!shown->isModal());
        QCOMPARE(shown->parentWidget(), &parent);
        QCOMPARE(shown->windowTitle(), QStringLiteral("T"));
        QCOMPARE(shown->text(), QStringLiteral("the text"));

        // QTRY_VERIFY keeps processing events until the pointer clears, so the deletion may happen
        // after done() has returned.
        shown->done(QMessageBox::Ok);
        QTRY_VERIFY(shown.isNull());
    }
};

QTEST_MAIN(TestMessageBoxPresenter)
#include "tst_messageboxpresenter.moc"
