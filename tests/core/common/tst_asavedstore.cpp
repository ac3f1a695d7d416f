#include "core/common/ASavedStore.h"

#include <QStringList>
#include <QTest>
#include <memory>

namespace {

// Records its saves in a shared journal and answers with a chosen result.
class JournalStore : public ZCore::ASavedStore {
public:
    JournalStore(QString name, QStringList& journal, bool result = true)
        : _name(std::move(name)), _journal(journal), _result(result)
    {
    }
    bool saveStore() override
    {
        _journal.append(_name);
        return _result;
    }

private:
    QString _name;
    QStringList& _journal;
    bool _result;
};

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class TestASavedStore : public QObject {
    Q_OBJECT

private slots:
    void noStoreSavesNothing() { QVERIFY(ZCore::ASavedStore::saveAllStores()); }

    void everyLivingStoreIsSavedOnce()
    {
        QStringList journal;
        JournalStore a("a", journal);
        JournalStore b("b", journal);
        JournalStore c("c", journal);
        QVERIFY(ZCore::ASavedStore::saveAllStores());
        QCOMPARE(sorted(journal), QStringList({"a", "b", "c"}));
    }

    // A failed save is reported, and the stores after it are saved all the same.
    void aFailureDoesNotStopTheOthers()
    {
        QStringList journal;
        JournalStore a("a", journal);
        JournalStore failing("failing", journal, false);
        JournalStore c("c", journal);
        QVERIFY(!ZCore::ASavedStore::saveAllStores());
        QCOMPARE(sorted(journal), QStringList({"a", "c", "failing"}));
    }

    void destroyedStoresLeaveTheList_data()
    {
        QTest::addColumn<int>("destroyed"); // index in construction order
        QTest::newRow("first built") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last built") << 2;
    }

    // Stores owned by singletons end in any order; each leaves the list where it stands.
    void destroyedStoresLeaveTheList()
    {
        QFETCH(int, destroyed);
        QStringList journal;
        std::unique_ptr<JournalStore> stores[3];
        const QStringList names{"a", "b", "c"};
        for (int index = 0; index < 3; ++index)
            stores[index] = std::make_unique<JournalStore>(names.at(index), journal);

        stores[destroyed].reset();
        QStringList expected = names;
        expected.removeAt(destroyed);
        QVERIFY(ZCore::ASavedStore::saveAllStores());
        QCOMPARE(sorted(journal), expected);

        // The remaining two leave as well, and a store built afterwards is the only one saved.
        for (auto& store : stores)
            store.reset();
        journal.clear();
        JournalStore late("late", journal);
        QVERIFY(ZCore::ASavedStore::saveAllStores());
        QCOMPARE(journal, QStringList{"late"});
    }
};

QTEST_GUILESS_MAIN(TestASavedStore)
#include "tst_asavedstore.moc"
