/*
 * Tests ObjectPool with three Item objects that count how often the pool resets them. init()
 * rebuilds the items and a fresh pool before every test, so each test starts with three free items
 * in array order and none in use. The tests follow items between the free and used lists through
 * acquire, release and releaseAll, and count the warnings the pool logs on misuse.
 */
#include "core/common/ObjectPool.h"

#include "support/LogCapture.h"

#include <QTest>
#include <array>

namespace {

// The resets counter shows which items the pool reset when they came back.
struct Item : ZCore::IObjectPoolItem {
    int resets = 0;
    void resetPoolItem() override { ++resets; }
};

using Pool = ZCore::ObjectPool<Item>;

} // namespace

class TestObjectPool : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The array is a member reused across tests, so its reset counters are cleared here.
        _items = {};
        _pool = std::make_unique<Pool>(3);
        for (Item& item : _items)
            _pool->add(&item);
    }

    // Items go out in the order they were added and come back at the end of the free list.
    void acquireAndRelease()
    {
        Item* a = _pool->acquire();
        Item* b = _pool->acquire();
        QCOMPARE(a, &_items[0]);
        QCOMPARE(b, &_items[1]);
        QCOMPARE(_pool->usedItems(), (QList<Item*>{a, b}));

        _pool->release(a);
        QCOMPARE(a->resets, 1);
        QCOMPARE(b->resets, 0);
        // Item 2 was still free, so the released item a is appended after it.
        QCOMPARE(_pool->freeItems(), (QList<Item*>{&_items[2], a}));
        QCOMPARE(_pool->usedItems(), QList<Item*>{b});
    }

    void releaseAllKeepsTheOrderOfUse()
    {
        Item* a = _pool->acquire();
        Item* b = _pool->acquire();
        _pool->releaseAll();
        QCOMPARE(a->resets, 1);
        QCOMPARE(b->resets, 1);
        QCOMPARE(_items[2].resets, 0);
        QVERIFY(_pool->usedItems().isEmpty());
        // Items go back in the order they were used, a and then b, after item 2; item 2 was never
        // acquired and so never reset.
        QCOMPARE(_pool->freeItems(), (QList<Item*>{&_items[2], a, b}));
    }

    void acquireFromAnEmptyPool()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(_pool->acquire());
        LogCapture log;
        // A fourth acquire on the exhausted pool returns nullptr and logs one failed-expression
        // warning instead of stopping. The used list keeps its three items.
        QCOMPARE(_pool->acquire(), nullptr);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: !_free_list.isEmpty()"), 1);
        QCOMPARE(_pool->usedItems().size(), 3);
    }

    // A second release, or one of an item never acquired, is reported and lists nothing twice.
    void releaseOfAnItemNotInUse()
    {
        Item* a = _pool->acquire();
        _pool->release(a);
        LogCapture log;
        _pool->release(a);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: _used_list.removeOne( used_item )"), 1);
        // After the double release, a is listed once and the free list still holds exactly three
        // items.
        QCOMPARE(_pool->freeItems().count(a), 1);
        QCOMPARE(_pool->freeItems().size(), 3);

        Item stranger;
        // An item never added to the pool must not join the free list when released.
        _pool->release(&stranger);
        QVERIFY(!_pool->freeItems().contains(&stranger));
    }

private:
    // A fixed array keeps the item addresses stable for the pointer comparisons.
    std::array<Item, 3> _items;
    std::unique_ptr<Pool> _pool;
};

QTEST_GUILESS_MAIN(TestObjectPool)
#include "tst_objectpool.moc"
