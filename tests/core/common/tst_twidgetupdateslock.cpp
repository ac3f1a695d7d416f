#include "core/common/TWidgetUpdatesLock.h"

#include <QTest>
#include <QWidget>
#include <memory>
#include <new>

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

    // A guard without a widget touches no widget: one locked by another guard stays locked until
    // that guard ends.
    void nullWidget()
    {
        QWidget widget;
        {
            const TWidgetUpdatesLock outer(&widget);
            {
                const TWidgetUpdatesLock lock(nullptr);
            }
            QVERIFY(!widget.updatesEnabled());
        }
        QVERIFY(widget.updatesEnabled());
    }

    // A widget deleted while the guard lives is not touched again. The next widget is built where
    // the deleted one was, so a guard that kept the bare address would switch its repainting back
    // on at the end.
    void widgetDeletedMeanwhile()
    {
        alignas(QWidget) unsigned char storage[sizeof(QWidget)];
        QWidget* first = new (storage) QWidget;
        // On the heap: GCC's -O2 flow analysis misreads a std::optional lock here as uninitialised.
        auto lock = std::make_unique<TWidgetUpdatesLock>(first);
        QVERIFY(!first->updatesEnabled());
        first->~QWidget();

        QWidget* second = new (storage) QWidget;
        QCOMPARE(static_cast<void*>(second), static_cast<void*>(first));
        second->setUpdatesEnabled(false);
        lock.reset();
        const bool enabled = second->updatesEnabled();
        second->~QWidget();
        QVERIFY(!enabled);
    }
};

QTEST_MAIN(TestTWidgetUpdatesLock)
#include "tst_twidgetupdateslock.moc"
