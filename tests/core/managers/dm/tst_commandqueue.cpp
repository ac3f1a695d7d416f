/*
 * Exercises the CommandQueue singleton, which runs one element at a time: enqueueing onto an empty
 * queue starts the new head at once, either calling its sender with the header or, for an element
 * with no sender, announcing it through signalGotCommand. Whoever handles the head emits its
 * signalFinishedWork, and the queue then steps to the next element, destroys the finished one and
 * emits signalBecameEmpty when none are left. The queue is shared across tests, so init and
 * cleanup clear it, and each test's connections live on a context object dropped in cleanup. The
 * tests cover ordering, to-front insertion, re-entrant finishes from senders and announcements,
 * clearing, and stray or late finish signals.
 */
#include "core/managers/dm/CommandQueue.h"

#include "support/EventWait.h"
#include "support/LogCapture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using ZData::TCommandHeader;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;

namespace {

CommandQueue& queue()
{
    return CommandQueue::instance();
}

void finishHead()
{
    // Finishes whatever element is running right now, as a real handler reports completion; a
    // failing QVERIFY here returns only from this helper.
    CommandQueueElem* head = queue().currentProcess();
    QVERIFY(head);
    emit head->signalFinishedWork(true);
}

} // namespace

Q_DECLARE_METATYPE(const QMetaObject*)

class TestCommandQueue : public QObject {
    Q_OBJECT

    QStringList _log; // what ran, in order
    // Receiver for per-test connections; destroying it in cleanup disconnects them, so no lambda
    // outlives its test.
    std::unique_ptr<QObject> _context;

    CommandQueue::Sender recorder(const QString& name)
    {
        // Sender that only records its name when its element starts; it never finishes the
        // element, so the tests step the queue with finishHead.
        return [this, name](const TCommandHeader&) { _log << name; };
    }

private slots:
    void init()
    {
        // Cleared first because the singleton keeps any elements left by earlier tests.
        queue().clear();
        _log.clear();
        _context = std::make_unique<QObject>();
        // Elements without sender are announced; record them by command.
        connect(&queue(), &CommandQueue::signalGotCommand, _context.get(),
                [this](CommandQueueElem* elem) { _log << QString::number(elem->header.cmd, 16); });
    }

    void cleanup()
    {
        _context.reset();
        queue().clear();
    }

    void identity()
    {
        QCOMPARE(queue().tag(), QStringLiteral("CommandQueue"));
        QVERIFY(queue().qt_metacast("ZData::DM::CommandQueue"));
        QVERIFY(queue().qt_metacast("ZCore::TSingleton<CommandQueue>"));
        QVERIFY(queue().qt_metacast("ZCore::IInitializable"));
        LogCapture log;
        QVERIFY(queue().init());
        // init reports success and writes exactly one debug line, prefixed with the queue's tag.
        QCOMPARE(log.lines(), QStringList{"debug: CommandQueue >> ZData::DM::CommandQueue::init.."});
    }

    // The queue's signals reach receivers connected by name, and an element finished from the
    // event loop (as a receiver that got it through a queued connection does) steps the queue.
    void signalsAndFinishWorkByName()
    {
        // String-based SIGNAL lookups check that the signals can be reached by name, not only by
        // member pointer.
        QSignalSpy pushed(&queue(), SIGNAL(signalPushedNewCommand()));
        QSignalSpy empty(&queue(), SIGNAL(signalBecameEmpty()));
        QVERIFY(pushed.isValid());
        QVERIFY(empty.isValid());
        queue().enqueueCommand(0xDA01, false);
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(_log, QStringList{"da01"}); // signalGotCommand
        QPointer<CommandQueueElem> head = queue().currentProcess();
        QVERIFY(head);
        QSignalSpy finished(head.data(), SIGNAL(signalFinishedWork(bool)));
        QVERIFY(finished.isValid());
        // A queued invocation, so the finish arrives later through the event loop.
        QVERIFY(QMetaObject::invokeMethod(head.data(), "signalFinishedWork", Qt::QueuedConnection,
                                          Q_ARG(bool, true)));
        QVERIFY(head); // not before the event loop runs
        // The guarded pointer going null shows that the queue destroyed the finished head.
        QTRY_VERIFY(head.isNull());
        QCOMPARE(empty.count(), 1);
        QVERIFY(queue().isEmpty());
    }

    void runsInOrderOneAtATime()
    {
        QSignalSpy empty(&queue(), &CommandQueue::signalBecameEmpty);
        queue().enqueueWithHandler(0xDA00, recorder("A"), 0, false);
        QCOMPARE(_log, QStringList{"A"}); // started before enqueue returned
        // These wait behind A, so nothing new is logged until A finishes.
        queue().enqueueCommand(0xD001, false);
        queue().enqueueWithHandler(0xDA00, recorder("C"), 0, false);
        QCOMPARE(_log, QStringList{"A"});

        finishHead();
        QCOMPARE(_log, (QStringList{"A", "d001"}));
        finishHead();
        QCOMPARE(_log, (QStringList{"A", "d001", "C"}));
        // One element is still running, so the queue has not become empty yet.
        QCOMPARE(empty.count(), 0);
        finishHead();
        QVERIFY(queue().isEmpty());
        QVERIFY(!queue().currentProcess());
        QCOMPARE(empty.count(), 1);
    }

    void toFront_data()
    {
        QTest::addColumn<int>("waiting"); // elements queued behind the head before the to-front one
        QTest::addColumn<QStringList>("order");
        // -1 enqueues nothing before F, so F starts at once.
        QTest::newRow("empty queue") << -1 << QStringList{"F"};
        QTest::newRow("head only") << 0 << QStringList{"A", "F"};
        QTest::newRow("head and one waiting") << 1 << QStringList{"A", "F", "B0"};
        QTest::newRow("head and two waiting") << 2 << QStringList{"A", "F", "B0", "B1"};
    }

    void toFront()
    {
        QFETCH(int, waiting);
        QFETCH(QStringList, order);
        if (waiting >= 0)
            queue().enqueueWithHandler(1, recorder("A"), 0, false);
        for (int i = 0; i < waiting; ++i)
            queue().enqueueWithHandler(2, recorder(QStringLiteral("B%1").arg(i)), 0, false);
        // A to-front element goes right behind the running head, never ahead of it, so A still
        // runs first and F runs before every B.
        queue().enqueueWithHandler(3, recorder("F"), 0, true);
        while (!queue().isEmpty())
            finishHead();
        QCOMPARE(_log, order);
    }

    void headersOfTheEnqueueForms()
    {
        TCommandHeader seen;
        queue().enqueueWithHandler(
            0xFCA1, [&seen](const TCommandHeader& h) { seen = h; }, 7, false);
        // enqueueWithHandler sets device_fulltype to 0xFFFF, puts the argument in arg and leaves
        // data_len, frame_index and hdr_check at 0.
        QCOMPARE(seen, TCommandHeader(0xFCA1, 0xFFFF, 7, 0, 0, 0));
        QVERIFY(queue().currentProcess()->hasSender());

        queue().clear();
        queue().enqueueCommand(0xD002, false);
        QCOMPARE(queue().currentProcess()->header, TCommandHeader(0xD002, 0xFFFF, 0, 0, 0, 0));
        QVERIFY(!queue().currentProcess()->hasSender());

        queue().clear();
        const TCommandHeader chunk(0xB005, 0x1064, 3, 0);
        // A ready-made header is kept as given and, having no sender, is announced, which init's
        // connection logs as b005.
        queue().enqueueHeader(chunk, false);
        QCOMPARE(queue().currentProcess()->header, chunk);
        QCOMPARE(_log.last(), QStringLiteral("b005"));
    }

    void serverFlag_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<bool>("viaServerEnqueue");
        QTest::addColumn<bool>("server");
        // The rows probe the edges 0xFFF1 and 0xFFF4 and their neighbours 0xFFF0 and 0xFFF5
        // through enqueueCommand; enqueueServerCommand marks even a device command.
        QTest::newRow("0xFFF0") << 0xFFF0 << false << false;
        QTest::newRow("0xFFF1") << 0xFFF1 << false << true;
        QTest::newRow("0xFFF4") << 0xFFF4 << false << true;
        QTest::newRow("0xFFF5") << 0xFFF5 << false << false;
        QTest::newRow("device command marked") << 0xD001 << true << true;
    }

    void serverFlag()
    {
        QFETCH(int, cmd);
        QFETCH(bool, viaServerEnqueue);
        QFETCH(bool, server);
        if (viaServerEnqueue)
            queue().enqueueServerCommand(uint16_t(cmd), false);
        else
            queue().enqueueCommand(uint16_t(cmd), false);
        QCOMPARE(queue().currentProcess()->isServerCommand(), server);
    }

    void everyInsertionIsAnnounced()
    {
        QSignalSpy pushed(&queue(), &CommandQueue::signalPushedNewCommand);
        queue().enqueueCommand(1, false);
        queue().enqueueCommand(2, true);
        queue().enqueueServerCommand(0xFFF1, false);
        queue().enqueueHeader(TCommandHeader(4, 0, 0, 0), false);
        queue().enqueueWithHandler(5, recorder("E"), 0, true);
        // Every form, with front or back insertion, emits once, including elements that only wait.
        QCOMPARE(pushed.count(), 5);
    }

    // A sender that queues more work and finishes its own element before returning.
    void reentrantSender()
    {
        QSignalSpy empty(&queue(), &CommandQueue::signalBecameEmpty);
        queue().enqueueWithHandler(
            1,
            [this](const TCommandHeader& h) {
                _log << "A";
                queue().enqueueWithHandler(
                    2,
                    [this](const TCommandHeader&) {
                        _log << "X";
                        finishHead(); // X finishes itself at once
                        _log << "X returns";
                    },
                    0, true);
                queue().enqueueWithHandler(3, recorder("B"), 0, false);
                QCOMPARE(h.cmd, uint16_t(1));
                // Stepping past A starts X, which was put in front of B; X's own finish then
                // starts B, all before either sender returns, which the log order records.
                finishHead(); // A finishes itself: X runs (and finishes) inside this call
                _log << "A returns";
            },
            0, false);
        QCOMPARE(_log, (QStringList{"A", "X", "B", "X returns", "A returns"}));
        // B's sender only records, so B stays the running head.
        QCOMPARE(queue().currentProcess()->header.cmd, uint16_t(3));
        finishHead();
        QVERIFY(queue().isEmpty());
        // Emptiness is reported only after B finishes, never between the nested steps.
        QCOMPARE(empty.count(), 1);
    }

    // A handler of an announced element that finishes it inside the announcement.
    void handlerFinishesInsideTheAnnouncement()
    {
        // Connected after init's logger, so each announcement is logged before this handler
        // finishes the element.
        connect(&queue(), &CommandQueue::signalGotCommand, _context.get(), [](CommandQueueElem* elem) {
            if (elem->header.cmd == 0xD001)
                emit elem->signalFinishedWork(true);
        });
        queue().enqueueCommand(0xD001, false);
        // The element was started, announced and finished inside enqueueCommand.
        QVERIFY(queue().isEmpty());
        queue().enqueueWithHandler(1, recorder("A"), 0, false);
        queue().enqueueCommand(0xD001, false);
        queue().enqueueCommand(0xD002, false);
        // Finishing A starts the first 0xD001, which finishes inside its announcement and starts
        // 0xD002; no handler finishes that one, so it stays at the head.
        finishHead();
        QCOMPARE(_log, (QStringList{"d001", "A", "d001", "d002"}));
        QCOMPARE(queue().currentProcess()->header.cmd, uint16_t(0xD002));
    }

    void clearEmitsOnceAndFinishesNothing()
    {
        QSignalSpy empty(&queue(), &CommandQueue::signalBecameEmpty);
        queue().clear();
        QCOMPARE(empty.count(), 1); // also on an empty queue

        queue().enqueueWithHandler(1, recorder("A"), 0, false);
        queue().enqueueWithHandler(2, recorder("B"), 0, false);
        queue().enqueueWithHandler(3, recorder("C"), 0, false);
        QPointer<CommandQueueElem> head = queue().currentProcess();
        QSignalSpy finished(head.data(), &CommandQueueElem::signalFinishedWork);
        // Clearing destroys the running head without emitting its finish, and the waiting senders
        // B and C never run.
        queue().clear();
        QCOMPARE(empty.count(), 2);
        QVERIFY(head.isNull());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(_log, QStringList{"A"});
        QVERIFY(queue().isEmpty());

        // The queue works on afterwards.
        queue().enqueueWithHandler(4, recorder("D"), 0, false);
        // The next enqueue on the cleared queue starts at once.
        QCOMPARE(_log, (QStringList{"A", "D"}));
    }

    void finishOfAnythingButTheHeadIsIgnored()
    {
        queue().enqueueWithHandler(1, recorder("A"), 0, false);
        queue().enqueueWithHandler(2, recorder("B"), 0, false);
        CommandQueueElem* head = queue().currentProcess();
        LogCapture log;

        // A direct call has no signal sender, so the queue cannot match it to the head and only
        // logs a warning.
        queue().slotStep(true); // not reached through the head's signal
        QCOMPARE(queue().currentProcess(), head);
        QCOMPARE(_log, QStringList{"A"});
        QCOMPARE(log.lines(),
                 QStringList{"warning: CommandQueue >> ignored finish of a command that is not in progress"});

        // A second start of the head does not connect it twice: one finish steps once.
        queue().slotStep(false);
        QCOMPARE(_log, (QStringList{"A", "A"}));
        // One finish steps once, to B; a doubled connection would step past B as well.
        finishHead();
        QCOMPARE(_log, (QStringList{"A", "A", "B"}));
        QVERIFY(!queue().isEmpty());
    }

    // The way a queued receiver keeps an element: a guarded pointer, checked when it runs.
    void queuedFinishOfAClearedElementIsHarmless()
    {
        queue().enqueueWithHandler(1, recorder("A"), 0, false);
        QPointer<CommandQueueElem> guarded = queue().currentProcess();
        QTimer::singleShot(0, _context.get(), [guarded] {
            // clear destroyed the element, so the guard is null when the timer fires and no finish
            // reaches the new head.
            if (guarded)
                emit guarded->signalFinishedWork(true);
        });
        queue().clear();
        queue().enqueueWithHandler(2, recorder("B"), 0, false);
        TqsTest::wait(10);
        // Only B ran after A, and B is still the head, so the stale finish had no effect.
        QCOMPARE(_log, (QStringList{"A", "B"}));
        QCOMPARE(queue().currentProcess()->header.cmd, uint16_t(2));
    }

    void elementTravelsThroughQueuedConnections()
    {
        QObject receiver;
        QPointer<CommandQueueElem> got;
        connect(
            &queue(), &CommandQueue::signalGotCommand, &receiver,
            [&got](CommandQueueElem* elem) { got = elem; }, Qt::QueuedConnection);
        LogCapture log;
        queue().enqueueCommand(0xD008, false);
        QTRY_VERIFY(got);
        QCOMPARE(got->header.cmd, uint16_t(0xD008));
        QCOMPARE(log.count("Cannot queue arguments"), 0);
        // The queue also writes a debug line each time it emits signalGotCommand.
        QVERIFY(log.contains(QtDebugMsg, "CommandQueue >> CQ emit signalGotCommand"));
    }
};

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
