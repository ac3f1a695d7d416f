/*
 * Tests the notification hub. A topic is a category and an id packed into one 64-bit key, a
 * payload is a type-erased value that listeners cast, and listeners are called in the order they
 * subscribed. Probe listeners append their name to a shared journal and can run an action inside
 * their handler; the tests use this to subscribe, unsubscribe or destroy listeners in the middle
 * of a delivery. notifyInt wraps each notify call in a log capture and returns its warnings, so a
 * topic with no listeners shows up as one "listeners list is empty" line. The hub is a singleton
 * shared by every case, and destroyed probes leave their topics, so no listener carries over from
 * one case to the next.
 */
#include "core/managers/ANotificationListener.h"
#include "core/managers/MNotify.h"
#include "core/managers/TSome.h"
#include "core/managers/ZNotification.h"

#include "support/LogCapture.h"

#include <QTest>
#include <functional>
#include <memory>

using ZCore::MNotify;
using ZCore::TSome;
using ZCore::NM::ZNotification;
using Category = ZNotification::ECategory;

namespace {

// Receiver that writes its name into a shared journal and can run an action inside its handler.
class Probe : public ZCore::ANotificationListener {
public:
    using Action = std::function<void(const ZNotification&, const TSome&)>;

    // Keeps only a pointer to the journal, so the journal must outlive the probe.
    Probe(QString name, QStringList* journal) : m_name(std::move(name)), m_journal(journal) {}

    // Records the name first, then the value if the payload holds an int (cast gives null
    // otherwise), then runs the action.
    void processNotification(const ZNotification& topic, const TSome& payload) override
    {
        m_journal->append(m_name);
        if (int* value = payload.cast<int>())
            values.append(*value);
        // A copy, because the action may destroy this object.
        const Action run = action;
        if (run)
            run(topic, payload);
    }

    // The int payloads received, in order of delivery.
    QList<int> values;
    // An optional hook run inside the handler; it may change subscriptions or destroy probes, this
    // one included.
    Action action;

private:
    QString m_name;
    QStringList* m_journal;
};

// Two topics of the same category that differ only in id, for cases that need a second, unrelated
// topic.
const ZNotification kTopic(Category::CHARTS, 2);
const ZNotification kOther(Category::CHARTS, 3);

// The exact warning the hub logs when a topic with no listeners is notified.
QString emptyListWarning(const ZNotification& topic)
{
    return QStringLiteral("MNotify >> tried to notify with notification: %1, but its listeners list is empty")
        .arg(topic.toString());
}

// Notifies an int payload and returns the warnings logged meanwhile.
QStringList notifyInt(const ZNotification& topic, int value)
{
    // The capture covers only the notify call, so warnings from setup code are not returned.
    const LogCapture log;
    MNotify::instance().notify(topic, TSome::make(value));
    return log.texts(QtWarningMsg);
}

// Counts the live instances, copies included, so tests can see how many copies a TSome makes and
// that it destroys them.
struct Counted {
    Counted() { ++alive; }
    Counted(const Counted& other) : tag(other.tag) { ++alive; }
    ~Counted() { --alive; }
    int tag = 0;
    static int alive;
};
int Counted::alive = 0;

} // namespace

class TestMNotify : public QObject {
    Q_OBJECT

private slots:
    // A key puts the category in the top 8 bits and the id in the low 56. CHARTS with ID_MASK
    // fills every id bit, and bit 32 shows that the id is not cut to 32 bits.
    void topicKeyRoundTrip_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<quint64>("id");
        QTest::newRow("zero") << int(Category::APP) << quint64(0);
        QTest::newRow("32 bits") << int(Category::UI) << quint64(0xFFFFFFFFu);
        QTest::newRow("bit 32") << int(Category::SERVICE) << (quint64(1) << 32);
        QTest::newRow("largest id") << int(Category::CHARTS) << ZNotification::ID_MASK;
        QTest::newRow("undefined category") << int(Category::UNDEFINED) << ZNotification::ID_MASK;
    }

    void topicKeyRoundTrip()
    {
        QFETCH(int, category);
        QFETCH(quint64, id);
        const ZNotification topic(Category(category), id);
        QCOMPARE(topic.id(), id);
        // key = category << 56 | id, and fromKey must give back an equal topic with the same
        // parts.
        QCOMPARE(topic.key(), quint64(category) << 56 | id);
        const ZNotification rebuilt = ZNotification::fromKey(topic.key());
        QVERIFY(rebuilt == topic);
        QCOMPARE(int(rebuilt.category()), category);
        QCOMPARE(rebuilt.id(), id);
    }

    // Id bits above the low 56 are dropped: 0xAB << 56 | 7 keeps only 7. The key carries the
    // category, UI = 4, in the top byte.
    void idIsFiftySixBits()
    {
        const ZNotification topic(Category::UI, quint64(0xAB) << 56 | 7);
        QCOMPARE(topic.id(), quint64(7));
        QVERIFY(topic == ZNotification(Category::UI, 7));
        QCOMPARE(topic.key(), quint64(4) << 56 | 7);
    }

    // Both second topics hash like CHARTS/1 with seed 17: one differs only in category, the other
    // only in an id bit at position 40.
    void topicsThatHashAlikeStayDistinct_data()
    {
        QTest::addColumn<int>("otherCategory");
        QTest::addColumn<quint64>("otherId");
        QTest::newRow("category only") << int(Category::UI) << quint64(1);
        QTest::newRow("upper id bits only") << int(Category::CHARTS) << (quint64(1) << 40 | 1);
    }

    void topicsThatHashAlikeStayDistinct()
    {
        QFETCH(int, otherCategory);
        QFETCH(quint64, otherId);
        const ZNotification first(Category::CHARTS, 1);
        const ZNotification second(Category(otherCategory), otherId);
        // Because the hashes collide, the hub must still compare whole topics and deliver each
        // payload only to that topic's own listener.
        QCOMPARE(qHash(first, 17), qHash(second, 17));
        QVERIFY(first != second);

        QStringList journal;
        Probe a("a", &journal);
        Probe b("b", &journal);
        MNotify::instance().subscribe(first, &a);
        MNotify::instance().subscribe(second, &b);
        notifyInt(first, 1);
        notifyInt(second, 2);
        QCOMPARE(journal, (QStringList{"a", "b"}));
        QCOMPARE(a.values, QList<int>{1});
        QCOMPARE(b.values, QList<int>{2});
    }

    // The text form is {category: name, subtopic: id}; for example, 0 prints as APP and 255 as
    // UNDEFINED. A value outside the enum prints as a bare number and logs one EnumPrinter
    // warning.
    void topicText_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<quint64>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::newRow("ui") << 4 << quint64(0) << "{category: ECategory::UI, subtopic: 0}" << QString();
        QTest::newRow("app") << 0 << quint64(12) << "{category: ECategory::APP, subtopic: 12}" << QString();
        QTest::newRow("manager") << 2 << quint64(3) << "{category: ECategory::MANAGER, subtopic: 3}"
                                 << QString();
        QTest::newRow("service") << 3 << quint64(1) << "{category: ECategory::SERVICE, subtopic: 1}"
                                 << QString();
        QTest::newRow("undefined") << 255 << ZNotification::ID_MASK
                                   << "{category: ECategory::UNDEFINED, subtopic: 72057594037927935}"
                                   << QString();
        QTest::newRow("unknown")
            << 200 << quint64(9) << "{category: 200, subtopic: 9}"
            << "EnumPrinter >> got unknown value of [ enum ZCore::NM::ZNotification::ECategory ]: "
               "200";
    }

    void topicText()
    {
        QFETCH(int, category);
        QFETCH(quint64, id);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        const LogCapture log;
        QCOMPARE(ZNotification(Category(category), id).toString(), text);
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // make copies the value into the payload, and copying a TSome copies the held value, so value,
    // payload and copy make three live Counted. The copies are separate objects, a cast to the
    // wrong type gives null, and assigning an empty TSome destroys the held copy.
    void payloadCopiesAndCasts()
    {
        {
            Counted value;
            value.tag = 5;
            const TSome payload = TSome::make(value);
            TSome copy = payload;
            QCOMPARE(Counted::alive, 3);
            QVERIFY(copy.cast<Counted>() != payload.cast<Counted>());
            copy.cast<Counted>()->tag = 6;
            QCOMPARE(payload.cast<Counted>()->tag, 5);
            QVERIFY(payload.cast<int>() == nullptr);
            copy = TSome();
            QCOMPARE(Counted::alive, 2);
            QVERIFY(copy.cast<Counted>() == nullptr);
        }
        // Leaving the scope destroys the remaining two, so none are alive.
        QCOMPARE(Counted::alive, 0);
    }

    // init logs one debug line, tag() gives the log prefix, and live() points at the same
    // singleton.
    void initLogsItsStep()
    {
        const LogCapture log;
        QVERIFY(MNotify::instance().init());
        QCOMPARE(log.texts(QtDebugMsg), QStringList{"MNotify >> ZCore::MNotify::init.."});
        QCOMPARE(MNotify::instance().tag(), QStringLiteral("MNotify"));
        QCOMPARE(MNotify::live(), &MNotify::instance());
    }

    // Subscribing twice to one topic stores the listener once: one key in its set, one delivery,
    // and no warning.
    void doubleSubscribeDeliversOnce()
    {
        QStringList journal;
        Probe a("a", &journal);
        MNotify::instance().subscribe(kTopic, &a);
        MNotify::instance().subscribe(kTopic, &a);
        QCOMPARE(a.subscribedTopics(), ZCore::ANotificationListener::TopicSet{kTopic.key()});
        QVERIFY(notifyInt(kTopic, 7).isEmpty());
        QCOMPARE(journal, QStringList{"a"});

        // One unsubscribe leaves the topic, which then has no listeners left.
        MNotify::instance().unsubscribe(kTopic, &a);
        QVERIFY(a.subscribedTopics().isEmpty());
        QCOMPARE(notifyInt(kTopic, 8), QStringList{emptyListWarning(kTopic)});
        QCOMPARE(journal, QStringList{"a"});
    }

    // Listeners are called in the order they subscribed (c, a, b, not name order) and all share
    // one payload object. So c's increment is seen by a and b: 10 becomes 11.
    void deliveryFollowsSubscriptionOrderWithOnePayload()
    {
        QStringList journal;
        Probe a("a", &journal);
        Probe b("b", &journal);
        Probe c("c", &journal);
        for (Probe* p : {&c, &a, &b})
            MNotify::instance().subscribe(kTopic, p);
        c.action = [](const ZNotification&, const TSome& payload) { ++*payload.cast<int>(); };
        notifyInt(kTopic, 10);
        QCOMPARE(journal, (QStringList{"c", "a", "b"}));
        QCOMPARE(c.values, QList<int>{10});
        QCOMPARE(a.values, QList<int>{11});
        QCOMPARE(b.values, QList<int>{11});
    }

    // actor unsubscribes leaver from inside its own handler; next lists who the following delivery
    // reaches.
    void unsubscribeDuringDelivery_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("leaver");
        QTest::addColumn<QStringList>("next");
        QTest::newRow("itself") << "b"
                                << "b" << QStringList{"a", "c"};
        QTest::newRow("a later one") << "a"
                                     << "c" << QStringList{"a", "b"};
        QTest::newRow("an earlier one") << "c"
                                        << "a" << QStringList{"b", "c"};
    }

    void unsubscribeDuringDelivery()
    {
        QFETCH(QString, actor);
        QFETCH(QString, leaver);
        QFETCH(QStringList, next);
        QStringList journal;
        Probe a("a", &journal);
        Probe b("b", &journal);
        Probe c("c", &journal);
        QHash<QString, Probe*> probes{{"a", &a}, {"b", &b}, {"c", &c}};
        for (Probe* p : {&a, &b, &c})
            MNotify::instance().subscribe(kTopic, p);
        Probe* const gone = probes.value(leaver);
        probes.value(actor)->action = [gone](const ZNotification& topic, const TSome&) {
            MNotify::instance().unsubscribe(topic, gone);
        };

        // The delivery in progress still reaches everyone it started with.
        notifyInt(kTopic, 1);
        QCOMPARE(journal, (QStringList{"a", "b", "c"}));
        // The leaver's own topic set is updated at once, not after the delivery ends.
        QVERIFY(gone->subscribedTopics().isEmpty());
        journal.clear();
        notifyInt(kTopic, 2);
        QCOMPARE(journal, next);
    }

    // When the only listener unsubscribes inside its handler, the hub logs that the topic is to be
    // removed from its map, and later notifies warn of an empty list.
    void lastListenerLeavingInsideItsHandlerRemovesTheTopic()
    {
        QStringList journal;
        Probe a("a", &journal);
        MNotify::instance().subscribe(kTopic, &a);
        a.action = [&a](const ZNotification& topic, const TSome&) {
            MNotify::instance().unsubscribe(topic, &a);
        };
        const LogCapture log;
        notifyInt(kTopic, 1);
        QCOMPARE(log.texts(QtDebugMsg), QStringList{"MNotify >> notification is to be removed from map: "
                                                    "{category: ECategory::CHARTS, subtopic: 2}"});
        QCOMPARE(notifyInt(kTopic, 2), QStringList{emptyListWarning(kTopic)});
        QCOMPARE(journal, QStringList{"a"});
    }

    // A listener added during a delivery is not called by that delivery; the next delivery reaches
    // both, in subscription order.
    void subscribeDuringDeliveryWaitsForTheNext()
    {
        QStringList journal;
        Probe a("a", &journal);
        Probe late("late", &journal);
        MNotify::instance().subscribe(kTopic, &a);
        a.action = [&late](const ZNotification& topic, const TSome&) {
            MNotify::instance().subscribe(topic, &late);
        };
        notifyInt(kTopic, 1);
        QCOMPARE(journal, QStringList{"a"});
        notifyInt(kTopic, 2);
        QCOMPARE(journal, (QStringList{"a", "a", "late"}));
    }

    // actor destroys victim inside its handler, and delivered lists who got this delivery. A
    // victim later in the order is skipped, while one already called is recorded as normal. In the
    // itself row, b destroys itself inside its own handler, which Probe allows by copying the
    // action before running it.
    void destroyedDuringDeliveryIsSkipped_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("victim");
        QTest::addColumn<bool>("leaveFirst");
        QTest::addColumn<QStringList>("delivered");
        QTest::newRow("a later one") << "a"
                                     << "b" << false << QStringList{"a", "c"};
        QTest::newRow("itself") << "b"
                                << "b" << false << QStringList{"a", "b", "c"};
        QTest::newRow("an earlier one") << "c"
                                        << "a" << false << QStringList{"a", "b", "c"};
        // Unsubscribed first, so it no longer remembers the topic, yet still in this delivery.
        QTest::newRow("a later one that left first") << "a"
                                                     << "c" << true << QStringList{"a", "b"};
    }

    // The probes live in shared_ptr held only by the hash, so removing an entry destroys that
    // probe; in most rows the probe is destroyed without being unsubscribed.
    void destroyedDuringDeliveryIsSkipped()
    {
        QFETCH(QString, actor);
        QFETCH(QString, victim);
        QFETCH(bool, leaveFirst);
        QFETCH(QStringList, delivered);
        QStringList journal;
        QHash<QString, std::shared_ptr<Probe>> probes;
        for (const char* name : {"a", "b", "c"}) {
            probes.insert(name, std::make_shared<Probe>(name, &journal));
            MNotify::instance().subscribe(kTopic, probes.value(name).get());
        }
        probes.value(actor)->action = [&probes, victim, leaveFirst](const ZNotification& topic,
                                                                    const TSome&) {
            if (leaveFirst)
                MNotify::instance().unsubscribe(topic, probes.value(victim).get());
            probes.remove(victim);
        };
        notifyInt(kTopic, 1);
        QCOMPARE(journal, delivered);
        // Only the victim has been removed.
        QCOMPARE(probes.size(), 2);
    }

    // outer's handler notifies kOther, whose listener destroys victim. The outer delivery on
    // kTopic, still in progress, must then skip victim.
    void destroyedInsideANestedDeliveryIsSkippedByTheOuterOne()
    {
        QStringList journal;
        Probe outer("outer", &journal);
        Probe inner("inner", &journal);
        auto victim = std::make_unique<Probe>("victim", &journal);
        MNotify::instance().subscribe(kTopic, &outer);
        MNotify::instance().subscribe(kTopic, victim.get());
        MNotify::instance().subscribe(kOther, &inner);
        outer.action = [](const ZNotification&, const TSome&) { notifyInt(kOther, 2); };
        inner.action = [&victim](const ZNotification&, const TSome&) { victim.reset(); };
        notifyInt(kTopic, 1);
        QCOMPARE(journal, (QStringList{"outer", "inner"}));
    }

    // A listener destroyed while subscribed leaves all its topics: kTopic is left with no
    // listeners, and kOther reaches only the listener that remains.
    void destroyedListenerLeavesItsTopics()
    {
        QStringList journal;
        Probe stays("stays", &journal);
        MNotify::instance().subscribe(kOther, &stays);
        {
            Probe gone("gone", &journal);
            MNotify::instance().subscribe(kTopic, &gone);
            MNotify::instance().subscribe(kOther, &gone);
        }
        QCOMPARE(notifyInt(kTopic, 1), QStringList{emptyListWarning(kTopic)});
        QVERIFY(notifyInt(kOther, 2).isEmpty());
        QCOMPARE(journal, QStringList{"stays"});
    }

    // unsubscribeAll on the listener clears its own topic set and its secondary set and takes it
    // off the hub. The hub's unsubscribeAll does the same for b, leaving kOther with no listeners.
    void unsubscribeAllLeavesEveryTopic()
    {
        QStringList journal;
        Probe a("a", &journal);
        Probe b("b", &journal);
        MNotify::instance().subscribe(kTopic, &a);
        MNotify::instance().subscribe(kOther, &a);
        MNotify::instance().subscribe(kOther, &b);
        // Puts kTopic into a's secondary set, so the test can see unsubscribeAll clear it.
        a.onSecondarySubscribed(kTopic);

        a.unsubscribeAll();
        QVERIFY(a.subscribedTopics().isEmpty());
        QVERIFY(a.secondaryTopics().isEmpty());
        QCOMPARE(notifyInt(kTopic, 1), QStringList{emptyListWarning(kTopic)});
        notifyInt(kOther, 2);
        QCOMPARE(journal, QStringList{"b"});

        MNotify::instance().unsubscribeAll(&b);
        QCOMPARE(notifyInt(kOther, 3), QStringList{emptyListWarning(kOther)});
    }

    // Unsubscribing what the hub does not hold logs a debug line and leaves a's subscription to
    // kTopic in place. The three calls give, in order, the three lines checked below: unknown
    // topic, listener not under a known topic, and unknown secondary topic.
    void unsubscribeWhatIsNotThere()
    {
        QStringList journal;
        Probe a("a", &journal);
        Probe b("b", &journal);
        MNotify::instance().subscribe(kTopic, &a);
        const LogCapture log;

        // The listener's own record is updated even when the hub has nothing to remove.
        b.onSubscribed(kOther);
        MNotify::instance().unsubscribe(kOther, &b);
        QVERIFY(b.subscribedTopics().isEmpty());
        b.onSubscribed(kTopic);
        MNotify::instance().unsubscribe(kTopic, &b);
        QVERIFY(b.subscribedTopics().isEmpty());
        b.onSecondarySubscribed(kTopic);
        MNotify::instance().unsubscribeSecondary(kTopic, &b);
        QVERIFY(b.secondaryTopics().isEmpty());

        QCOMPARE(
            log.texts(QtDebugMsg),
            (QStringList{
                "MNotify >> could not find given notification: {category: ECategory::CHARTS, subtopic: 3}",
                "MNotify >> could not find target to delete",
                "MNotify >> could not find given notification: {category: ECategory::CHARTS, subtopic: 2}"}));
        notifyInt(kTopic, 1);
        QCOMPARE(journal, QStringList{"a"});
    }

    // Each of the four calls with a null listener fails one Z_ASSERT, logged as a warning with the
    // source file and the failed expression, and is otherwise ignored, so nothing is subscribed.
    void nullListenerIsReportedAndIgnored()
    {
        const LogCapture log;
        MNotify::instance().subscribe(kTopic, nullptr);
        MNotify::instance().unsubscribe(kTopic, nullptr);
        MNotify::instance().unsubscribeSecondary(kTopic, nullptr);
        MNotify::instance().unsubscribeAll(nullptr);
        QCOMPARE(log.texts(QtWarningMsg).size(), 4);
        for (const QString& line : log.texts(QtWarningMsg))
            QVERIFY2(line.startsWith("Z_ASSERT core/managers/MNotify.cpp @ ") &&
                         line.endsWith("\nfailed expression: (listener) != nullptr"),
                     qPrintable(line));
        QCOMPARE(notifyInt(kTopic, 1), QStringList{emptyListWarning(kTopic)});
    }

    // A payload of the wrong type: the checking probe skips it, the strict one throws
    // std::bad_cast, and the hub logs one refusal warning yet still goes on to the last listener.
    void foreignPayloadIsIgnored()
    {
        QStringList journal;
        Probe checked("checked", &journal);
        Probe strict("strict", &journal);
        Probe last("last", &journal);
        for (Probe* p : {&checked, &strict, &last})
            MNotify::instance().subscribe(kTopic, p);
        // A receiver that casts without checking throws std::bad_cast on a foreign payload.
        strict.action = [](const ZNotification&, const TSome& payload) {
            (void)dynamic_cast<TSome::Derived<int>&>(*payload.held());
        };

        const LogCapture log;
        // The payload holds a QString, so cast<int> gives null in every probe and no value is
        // recorded.
        MNotify::instance().notify(kTopic, TSome::make(QStringLiteral("text")));
        QCOMPARE(journal, (QStringList{"checked", "strict", "last"}));
        QVERIFY(checked.values.isEmpty());
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{"MNotify >> listener refused the payload of notification: "
                             "{category: ECategory::CHARTS, subtopic: 2}"});
    }
};

QTEST_GUILESS_MAIN(TestMNotify)
#include "tst_mnotify.moc"
