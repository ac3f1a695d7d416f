#include "core/common/TWidgetUpdatesLock.h"

#include <QWidget>
#include <QtTest>
#include <memory>

using Ui::Components::TWidgetUpdatesLock;

class TestTWidgetUpdatesLock : public QObject {
    Q_OBJECT

private slots:
    void offForTheScope()
    {
        QWidget widget;
        {
            const TWidgetUpdatesLock lock(&widget);
            QVERIFY(!widget.updatesEnabled());
        }
        QVERIFY(widget.updatesEnabled());
    }

    void nullWidget() { const TWidgetUpdatesLock lock(nullptr); }

    // A widget deleted while the guard lives is not touched again.
    void widgetDeletedMeanwhile()
    {
        auto widget = std::make_unique<QWidget>();
        const TWidgetUpdatesLock lock(widget.get());
        widget.reset();
    }
};

QTEST_MAIN(TestTWidgetUpdatesLock)
#include "tst_twidgetupdateslock.moc"
