#include "core/common/MessageBoxPresenter.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

class TestMessageBoxPresenter : public QObject {
    Q_OBJECT

    static QMessageBox* openBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

private slots:
    void modelessBoxIsShownAndDeletedWhenFinished()
    {
        QWidget parent;
        ZCore::IBoxPresenter::Box box;
        box.icon = QMessageBox::Warning;
        box.title = QStringLiteral("T");
        box.text = QStringLiteral("the text");
        box.buttons = QMessageBox::Ok;
        box.modal = false;
        box.parent = &parent;

        ZCore::MessageBoxPresenter presenter;
        QCOMPARE(presenter.present(box), QMessageBox::NoButton);

        const QPointer<QMessageBox> shown = openBox();
        QVERIFY(shown);
        QVERIFY(!shown->isModal());
        QCOMPARE(shown->parentWidget(), &parent);
        QCOMPARE(shown->windowTitle(), QStringLiteral("T"));
        QCOMPARE(shown->text(), QStringLiteral("the text"));

        shown->done(QMessageBox::Ok);
        QTRY_VERIFY(shown.isNull());
    }
};

QTEST_MAIN(TestMessageBoxPresenter)
#include "tst_messageboxpresenter.moc"
