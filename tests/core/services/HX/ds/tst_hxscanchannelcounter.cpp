/*
 * Checks how HXScanChannelCounter picks a target scan channel from the number of registered views
 * and the per-channel usages, driven by scripted call sequences. Each data row lists calls, the
 * channels expected to be emitted through signalChangedTargetChannel in order, the number of
 * "total_usage <= _max_users" assertion warnings, and the final view count. The rows show that S11
 * alone or S21 alone becomes the target, and that both in use at once emit 0. Channel 0 counts as
 * S11 and channel 3 is ignored. A separate test covers a decrease on a channel with no users.
 */
#include "core/services/HX/ds/HXScanChannelCounter.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::HX::EHXScanChannels;
using ZData::HX::DS::HXScanChannelCounter;

class TestHXScanChannelCounter : public QObject {
    Q_OBJECT

private slots:
    void targetChannel_data()
    {
        // Call script: "view+" and "view-" change the view count, and "+N" or "-N" changes usage
        // of channel N.
        QTest::addColumn<QStringList>("calls");
        // Every value emitted by signalChangedTargetChannel, in order, so unchanged targets must
        // not be re-emitted.
        QTest::addColumn<QList<int>>("targets");
        // How many times total usage went above the view count, as counted from logged assertion
        // warnings.
        QTest::addColumn<int>("asserts");
        QTest::addColumn<int>("maxUsers");

        // "view+" / "view-": a view registers or goes; "+N" / "-N": usage of channel N.
        QTest::newRow("S11 view") << QStringList{"view+", "+1"} << QList<int>{1} << 0 << 1;
        QTest::newRow("S21 view") << QStringList{"view+", "+2"} << QList<int>{2} << 0 << 1;
        // With S11 and S21 both in use, the target becomes 0, which shows up as the second
        // emission.
        QTest::newRow("S11 and S21 views")
            << QStringList{"view+", "+1", "view+", "+2"} << QList<int>{1, 0} << 0 << 2;
        // Dropping the S21 usage leaves only S11, so the target goes back to 1; the view leaving
        // afterwards emits nothing more.
        QTest::newRow("the S21 view goes")
            << QStringList{"view+", "+1", "view+", "+2", "-2", "view-"} << QList<int>{1, 0, 1} << 0 << 1;
        QTest::newRow("the S11 view goes")
            << QStringList{"view+", "+1", "view+", "+2", "-1", "view-"} << QList<int>{1, 0, 2} << 0 << 1;
        // Two usages of the same channel keep the target at S11, and it is emitted again for the
        // second usage.
        QTest::newRow("two S11 views")
            << QStringList{"view+", "+1", "view+", "+1"} << QList<int>{1, 1} << 0 << 2;
        // After "+0" the target is 1, which means channel 0 is counted as S11.
        QTest::newRow("channel 0 counts as S11")
            << QStringList{"view+", "+0", "view+", "+2"} << QList<int>{1, 0} << 0 << 2;
        // An out-of-range channel changes no count and emits nothing, and its decrease logs no
        // assertion.
        QTest::newRow("channel 3 is ignored") << QStringList{"view+", "+3", "-3"} << QList<int>{} << 0 << 1;
        QTest::newRow("the last view goes")
            << QStringList{"view+", "+1", "-1", "view-"} << QList<int>{1} << 0 << 0;
        // Removing the only usage emits nothing, so the target stays at 1 until S21 is used and
        // emits 2.
        QTest::newRow("a view changes channel")
            << QStringList{"view+", "+1", "-1", "+2"} << QList<int>{1, 2} << 0 << 1;
        // A second usage with one view trips the assertion once, but the counter still switches to
        // both (0).
        QTest::newRow("more usages than views")
            << QStringList{"view+", "+1", "+2"} << QList<int>{1, 0} << 1 << 1;
        // The usage is still counted and emitted even though no view exists, and the view count
        // stays 0.
        QTest::newRow("usage without a view") << QStringList{"+2"} << QList<int>{2} << 1 << 0;
        // The first "view-" is clamped at 0, so the later "view+" ends at 1 and not 0.
        QTest::newRow("views never below 0")
            << QStringList{"view-", "view+", "+1"} << QList<int>{1} << 0 << 1;
    }

    void targetChannel()
    {
        QFETCH(QStringList, calls);
        QFETCH(QList<int>, targets);
        QFETCH(int, asserts);
        QFETCH(int, maxUsers);

        HXScanChannelCounter counter;
        QList<int> emitted;
        // Connected before any call so that every emission in the script is recorded.
        connect(&counter, &HXScanChannelCounter::signalChangedTargetChannel,
                [&emitted](EHXScanChannels channel) { emitted << int(channel); });
        LogCapture log;
        for (const QString& call : calls) {
            if (call == "view+") {
                counter.increaseMaxUsers();
            } else if (call == "view-") {
                counter.decreaseMaxUsers();
            } else {
                // mid(1) drops the leading sign, so "+3" parses to 3, which is cast as is even
                // outside the enum's named values.
                const auto channel = static_cast<EHXScanChannels>(call.mid(1).toUShort());
                if (call.startsWith('+'))
                    counter.increaseChannelUsage(channel);
                else
                    counter.decreaseChannelUsage(channel);
            }
        }
        QCOMPARE(emitted, targets);
        // Counts only warnings with exactly this assertion text.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: total_usage <= _max_users"), asserts);
        QCOMPARE(int(counter.getMaxUsers()), maxUsers);
    }

    // A decrease without a usage would count as 65535 users; it is refused and changes nothing.
    void unpairedDecrease()
    {
        // Set up with one view and one S11 usage, before the signal is connected and the log is
        // captured.
        HXScanChannelCounter counter;
        counter.increaseMaxUsers();
        counter.increaseChannelUsage(EHXScanChannels::S11);
        LogCapture log;
        QList<int> emitted;
        connect(&counter, &HXScanChannelCounter::signalChangedTargetChannel,
                [&emitted](EHXScanChannels channel) { emitted << int(channel); });

        // Decreasing S21, which has no users, must not wrap its count below zero.
        counter.decreaseChannelUsage(EHXScanChannels::S21);
        QCOMPARE(log.lines(),
                 QStringList{"warning: HXScanChannelCounter >> channel has no users to remove: S21"});
        QCOMPARE(counter.totalUsage(), 1u);
        // The signal was connected after the S11 usage, so this single 1 comes from the refused
        // S21 decrease, which re-emits the unchanged target.
        QCOMPARE(emitted, QList<int>{1});
    }
};

// Runs the tests without a GUI application, since only signals and logging are used.
QTEST_GUILESS_MAIN(TestHXScanChannelCounter)
#include "tst_hxscanchannelcounter.moc"
