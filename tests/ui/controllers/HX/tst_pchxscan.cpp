// The two-port scan page on the real main window against the instrument emulator (type 100 on a
// pseudo-terminal): typing and clicking by object name, the requests the instrument then receives.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "ui/components/HX/HXProcessIndicator.h"
#include "ui/components/HX/HXScanParamsIndicator.h"
#include "ui/controllers/HX/PCHXScan.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/FieldEmptying.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

using TqsTest::EmuTwoPortDialect;
using TqsTest::InstrumentEmulator;
using ZData::HX::SHXDataScan;

namespace {

// One timeout, in milliseconds, for every wait on the emulator or the page in this file.
constexpr int WAIT_MS = 10000;

SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

// The sweep requests the emulator decoded, from the index on.
QList<EmuTwoPortDialect::ScanRequest> scanRequests(const InstrumentEmulator& emu, int from = 0)
{
    // index counts every GET_SCAN_DATA frame, including those that fail to parse, so from is a
    // position among scan-data frames. For example, from = 3 skips the first three. Frames with a
    // single frequency (CW requests) are dropped from the result but still advance the index.
    QList<EmuTwoPortDialect::ScanRequest> out;
    const QList<TqsTest::EmuFrame> frames = emu.requests();
    int index = 0;
    for (const TqsTest::EmuFrame& frame : frames) {
        if (frame.header.cmd != TqsTest::EmuCmd::GET_SCAN_DATA)
            continue;
        EmuTwoPortDialect::ScanRequest request;
        if (index++ >= from && EmuTwoPortDialect::parseScanRequest(frame.data, request) &&
            request.frequencies.size() > 1)
            out << request;
    }
    return out;
}

// Every frequency the emulator was asked for, sweeps and CW alike.
QList<quint64> requestedFrequencies(const InstrumentEmulator& emu)
{
    // Unlike scanRequests, this has no starting index and keeps single-frequency requests, so a CW
    // frequency asked at any time shows up.
    QList<quint64> out;
    for (const TqsTest::EmuFrame& frame : emu.requests()) {
        EmuTwoPortDialect::ScanRequest request;
        if (frame.header.cmd == TqsTest::EmuCmd::GET_SCAN_DATA &&
            EmuTwoPortDialect::parseScanRequest(frame.data, request))
            for (quint64 hz : request.frequencies)
                out << hz;
    }
    return out;
}

// Counts through the session helper, so the numbers the tests pass to scanRequests as a starting
// index come from the same source.
int scanRequestCount(const InstrumentEmulator& emu)
{
    return TqsTest::TwoPortSession::scanRequestCount(emu);
}

} // namespace

class TestPCHXScan : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // The main window lives for the whole test case; the emulator is replaced in every init and
    // released in cleanup.
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    Controller::HX::PCHXScan* _page = nullptr;

    // Looks the widget up by object name anywhere under the main window. A missing name gives only
    // a warning and a null pointer, which the callers then dereference.
    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

    void typeInto(const char* name, const QString& text)
    {
        // selectAll followed by typing replaces the old text. With an empty text nothing is typed
        // and Return commits the old text, which is why typeOver exists.
        auto* edit = widget<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Replaces the field's whole text as a user would (an empty text included) and presses Return.
    void typeOver(const char* name, const QString& text)
    {
        auto* edit = widget<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        // Backspace removes the selection first, so an empty text really leaves the field empty
        // before Return.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A snapshot of the scan values that a commit could change; exact equality is wanted because
    // an edit that is refused must leave every value bit for bit as it was.
    struct ScanState {
        double start = 0, stop = 0, cw = 0;
        qint32 el_delay = 0;
        quint16 ref_resist = 0;
        bool operator==(const ScanState& o) const
        {
            return start == o.start && stop == o.stop && cw == o.cw && el_delay == o.el_delay &&
                   ref_resist == o.ref_resist;
        }
    };

    static ScanState scanState()
    {
        // All five values are read from the scan service, not from the widgets, so the comparison
        // shows what was actually committed.
        return {scan().getRangeSliced()->getStartFreq().hz(), scan().getRangeSliced()->getStopFreq().hz(),
                scan().getCWModeValue().hz(), scan().getElDelayValue(), scan().getRefResistValue()};
    }

    [[nodiscard]] bool startSweep()
    {
        // Both channels, and unpaused, so requests are sweeps with more than one frequency.
        scan().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        if (scan().isPaused())
            scan().setUserScanPause(false);
        // Two further requests prove the sweep is running rather than answering one request left
        // in flight; the result is marked nodiscard so callers wrap it in QVERIFY.
        const int before = scanRequestCount(*_emu);
        return TqsTest::waitFor([&] { return scanRequestCount(*_emu) >= before + 2; }, WAIT_MS);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        // Message boxes are recorded instead of shown, installed before the window is built so
        // that no test blocks on a modal box.
        RecordingBoxPresenter::install();
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        _window->activateWindow();
        // The window must be active for the key and focus events the tests send to reach its
        // fields.
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        // The data folder is set before the settings manager starts, so the profile is created in
        // the temporary folder.
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        UIHarness::loadDefault();
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        const auto controllers =
            UI::UIConfig::PgControllersRepo::instance().getControllers(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(!controllers.isEmpty());
        // The first controller registered for the two-port class is taken as the scan page; the
        // cast fails the test if it is another type.
        _page = qobject_cast<Controller::HX::PCHXScan*>(controllers.first());
        QVERIFY(_page);
    }

    void init()
    {
        // Each test gets a fresh emulator session, and the two-port page is expected to be loaded
        // once it is connected.
        _emu = TqsTest::TwoPortSession::connect();
        QVERIFY(_emu);
        QVERIFY(_page->isLoaded());
        _page->slotOpenTargetPage();
        // A field left focused could commit on a later focus change, so focus is cleared before
        // each test starts.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    void cleanup()
    {
        // Only a test that connected has anything to disconnect; the session helper also gets the
        // data folder.
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));
    }

    // The typed start reaches the next sweep; the other fields show the recomputed range.
    void startFieldRestartsTheSweepThere()
    {
        QVERIFY(startSweep());
        const int before = scanRequestCount(*_emu);
        // Typed in MHz: 1500 becomes 1.5e9 Hz. The stop stays at 3000 MHz, so the centre shows
        // (1500 + 3000) / 2 = 2250 and the span 3000 − 1500 = 1500, with three decimals.
        typeInto("le_hx_scan_start", "1500");
        QCOMPARE(scan().getRangeSliced()->getStartFreq().hz(), 1.5e9);
        QCOMPARE(widget<QLineEdit>("le_hx_scan_start")->text(), QStringLiteral("1500.000"));
        QCOMPARE(widget<QLineEdit>("le_hx_scan_stop")->text(), QStringLiteral("3000.000"));
        QCOMPARE(widget<QLineEdit>("le_hx_scan_center")->text(), QStringLiteral("2250.000"));
        QCOMPARE(widget<QLineEdit>("le_hx_scan_span")->text(), QStringLiteral("1500.000"));
        // A request in flight may still be of the old sweep; the next one starts the new sweep.
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests(*_emu, before).size() >= 3, WAIT_MS);
        auto after = scanRequests(*_emu, before);
        if (after.first().frequencies.first() != 1500000000ULL)
            after.removeFirst();
        QCOMPARE(after.first().frequencies.first(), quint64(1500000000));
        // No slice of the old range, which began lower, may follow the restart.
        for (const auto& request : after)
            QVERIFY(request.frequencies.first() >= 1500000000ULL);
    }

    // Points while sweeping: the combo waits for the end of the iteration; no slice of the old sweep is
    // asked for after the one in flight, and the next sweep has the new count from its start.
    void pointsWhileSweeping()
    {
        QVERIFY(startSweep());
        // The points combo is used by its text so the test does not depend on the order of its
        // entries.
        auto* combo = widget<QComboBox>("comb_hx_scan_points");
        const int before = scanRequestCount(*_emu);
        combo->setCurrentIndex(combo->findText("300"));
        // While a sweep runs, the change waits for the end of the iteration: the combo is locked
        // and the range keeps its 1000 points until then.
        QVERIFY(!combo->isEnabled());
        QCOMPARE(scan().getRangeSliced()->getPoints(), 1000u);
        QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), WAIT_MS);
        QCOMPARE(scan().getRangeSliced()->getPoints(), 300u);
        QCOMPARE(combo->currentText(), QStringLiteral("300"));
        QVERIFY(!scan().isPaused());
        // The old sweep's slices (step 2e9 / 999) end with the one in flight (the emulator may log the one
        // before it after the count above); the new sweep (step 2e9 / 299) starts at the start frequency.
        const auto isNewSweep = [](const EmuTwoPortDialect::ScanRequest& request) {
            // The step between the first two frequencies tells the sweeps apart over the 2 GHz
            // span: the new one is 2e9 / 299 ≈ 6688963 Hz and the old one 2e9 / 999 ≈ 2002002 Hz.
            // The 1 Hz tolerance covers rounding to whole hertz.
            return qAbs(double(request.frequencies.at(1) - request.frequencies.at(0)) - 2e9 / 299) <= 1.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests(*_emu, before).size() >= 4, WAIT_MS);
        const auto requests = scanRequests(*_emu, before);
        int old_sweep = 0;
        // Counts the old-sweep requests at the head of the list: the one in flight, plus possibly
        // one logged late, hence the limit of 2.
        while (old_sweep < requests.size() && !isNewSweep(requests.at(old_sweep)))
            ++old_sweep;
        QVERIFY(old_sweep <= 2);
        QVERIFY(old_sweep < requests.size());
        // The new sweep must begin at the start frequency, 1 GHz, not where the old sweep stopped.
        QCOMPARE(requests.at(old_sweep).frequencies.first(), quint64(1000000000));
        for (int i = old_sweep; i < requests.size(); ++i)
            QVERIFY(isNewSweep(requests.at(i)));
    }

    void pointsWhilePaused()
    {
        QVERIFY(startSweep());
        scan().setUserScanPause(true);
        // Waiting for an idle queue leaves no request in flight, so the change has no iteration to
        // wait for.
        QVERIFY(TqsTest::TwoPortSession::waitForIdleQueue());
        auto* combo = widget<QComboBox>("comb_hx_scan_points");
        combo->setCurrentIndex(combo->findText("300"));
        // When paused, the new count applies at once, the combo stays usable and the sweep is
        // resumed, which the growing request count confirms.
        QVERIFY(combo->isEnabled());
        QCOMPARE(scan().getRangeSliced()->getPoints(), 300u);
        QVERIFY(!scan().isPaused());
        const int applied = scanRequestCount(*_emu);
        QTRY_VERIFY_WITH_TIMEOUT(scanRequestCount(*_emu) > applied, WAIT_MS);
    }

    void bandwidthWhileSweeping()
    {
        QVERIFY(startSweep());
        auto* combo = widget<QComboBox>("comb_hx_scan_band");
        // Four bandwidth entries are expected; index 2 is chosen by position, not by text.
        QCOMPARE(combo->count(), 4);
        combo->setCurrentIndex(2);
        QVERIFY(!combo->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), WAIT_MS);
        QCOMPARE(int(ZData::HX::SHXCalibration::instance().getBandwidthIdx()), 2);
        QCOMPARE(combo->currentIndex(), 2);
        // Requests are counted from the moment the combo unlocks, which is when the calibration
        // service already holds index 2.
        const int applied = scanRequestCount(*_emu);
        // The emulator may log the last request of the old bandwidth after the count above.
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests(*_emu, applied).size() >= 3, WAIT_MS);
        const auto requests = scanRequests(*_emu, applied);
        // Starts at 1 because the first request after the count may still carry the old bandwidth.
        for (int i = 1; i < requests.size(); ++i)
            QCOMPARE(int(requests.at(i).bandwidthIndex), 2);
    }

    void cwModeLocksTheControls()
    {
        QVERIFY(startSweep());
        auto* box = widget<QCheckBox>("cb_hx_scan_cw_mode_enabled");
        // Every sweep control that CW mode must lock; the CW value field is the one control left
        // usable.
        const QStringList locked{"le_hx_scan_start",
                                 "le_hx_scan_stop",
                                 "le_hx_scan_center",
                                 "le_hx_scan_span",
                                 "comb_hx_scan_points",
                                 "comb_hx_scan_band",
                                 "cb_hx_scan_el_delay_enabled",
                                 "cb_hx_scan_time_avg_enabled"};
        box->setChecked(true);
        // The box stays locked until the instrument answers the switch, and the QTRY below waits
        // for that answer.
        QVERIFY(!box->isEnabled());
        for (const QString& name : locked)
            QVERIFY2(!widget<QWidget>(name.toLatin1().constData())->isEnabled(), qPrintable(name));
        QVERIFY(widget<QLineEdit>("le_hx_scan_cw_mode_value")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), WAIT_MS);
        box->setChecked(false);
        // Switching back also locks the box until the answer; only then are the sweep controls
        // checked as unlocked again.
        QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), WAIT_MS);
        for (const QString& name : locked)
            QVERIFY2(widget<QWidget>(name.toLatin1().constData())->isEnabled(), qPrintable(name));
        QVERIFY(!scan().isCWModeEnabled());
    }

    // The link lost before the instrument answered the switch: the box is usable and unticked again.
    void cwBoxUsableAfterLinkLoss()
    {
        QVERIFY(startSweep());
        auto* box = widget<QCheckBox>("cb_hx_scan_cw_mode_enabled");
        box->setChecked(true);
        QVERIFY(!box->isEnabled());
        // The close signal is emitted by hand while the switch is still unanswered; the checks
        // that follow are immediate, so the page must react within the emit.
        emit ZData::DM::TcpLink::instance().signalClosed();
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        QVERIFY(!scan().isCWModeEnabled());
    }

    void referenceResistanceClamps()
    {
        // The value field is usable only while the reference resistance is enabled.
        widget<QCheckBox>("cb_hx_scan_ref_resist_enabled")->setChecked(true);
        QVERIFY(scan().isRefResistEnabled());
        QVERIFY(widget<QLineEdit>("le_hx_scan_ref_resist_value")->isEnabled());
        // 10 is below the accepted range: both the stored value and the field show 25 afterwards.
        // The box is unticked again so later tests start disabled.
        typeInto("le_hx_scan_ref_resist_value", "10");
        QCOMPARE(int(scan().getRefResistValue()), 25);
        QCOMPARE(widget<QLineEdit>("le_hx_scan_ref_resist_value")->text(), QStringLiteral("25"));
        widget<QCheckBox>("cb_hx_scan_ref_resist_enabled")->setChecked(false);
    }

    void unreadableTextKeepsTheStoredValue_data()
    {
        // Each row gives a field name and a text that is not a usable number.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QStringList frequency_fields{"le_hx_scan_start", "le_hx_scan_stop", "le_hx_scan_center",
                                           "le_hx_scan_span", "le_hx_scan_cw_mode_value"};
        // Frequency fields also get "1e999", which overflows a double; the delay and resistance
        // fields get the other three texts, for 5 × 4 + 2 × 3 = 26 rows. Row names read as the
        // field followed by the quoted text.
        for (const QString& field : frequency_fields)
            for (const char* text : {"", "abc", "-", "1e999"})
                QTest::newRow(qPrintable(field + " \"" + text + "\"")) << field << text;
        for (const char* field : {"le_hx_scan_el_delay_value", "le_hx_scan_ref_resist_value"})
            for (const char* text : {"", "abc", "-"})
                QTest::newRow(qPrintable(QString(field) + " \"" + text + "\"")) << field << text;
    }

    // Return and leaving the field commit nothing for a text that is no number: the field shows the value
    // in force again and the instrument is never asked for 0 Hz.
    void unreadableTextKeepsTheStoredValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // Both boxes are ticked so their value fields accept input. 75 is stored so the snapshot
        // can show the resistance untouched, and 500 is the CW value used when CW mode is on.
        widget<QCheckBox>("cb_hx_scan_el_delay_enabled")->setChecked(true);
        widget<QCheckBox>("cb_hx_scan_ref_resist_enabled")->setChecked(true);
        typeOver("le_hx_scan_ref_resist_value", "75");
        typeOver("le_hx_scan_cw_mode_value", "500");
        auto* box = widget<QCheckBox>("cb_hx_scan_cw_mode_enabled");
        const bool cw = field == "le_hx_scan_cw_mode_value";
        // The CW field is tested with CW mode on and answered; the other fields are tested during
        // a running sweep.
        if (cw) {
            box->setChecked(true);
            QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), WAIT_MS);
        } else {
            QVERIFY(startSweep());
        }
        // Kept as one byte array so every constData() pointer below stays valid.
        const QByteArray name = field.toLatin1();
        const QString shown = widget<QLineEdit>(name.constData())->text();
        const ScanState before = scanState();
        QCOMPARE(before.ref_resist, quint16(75));

        typeOver(name.constData(), text);
        // Return on the unreadable text puts back the text shown before and changes no scan value.
        QCOMPARE(widget<QLineEdit>(name.constData())->text(), shown);
        QVERIFY(scanState() == before);
        // Leaving the field after another such edit commits nothing either.
        auto* edit = widget<QLineEdit>(name.constData());
        // Empties the field with the keys, then moves focus away to test the focus-out path rather
        // than Return.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        widget<QWidget>("cb_hx_scan_ref_resist_enabled")->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), shown);
        QVERIFY(scanState() == before);

        if (cw) {
            // A typed 0 is a readable number and reaches the instrument as 1000000 Hz, the bottom
            // limit; this is the only request the CW case expects below the start.
            typeOver(name.constData(), "0");
            QTRY_VERIFY_WITH_TIMEOUT(requestedFrequencies(*_emu).contains(1000000), WAIT_MS);
            box->setChecked(false);
            QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), WAIT_MS);
        }
        // Whatever a commit would have changed is applied at the end of the pass.
        if (!scan().isPaused())
            scan().rewindAfterIteration();
        // A pause at the end of the pass guarantees that any change a commit might have queued has
        // either been applied or dropped before the 0 Hz check.
        QTRY_VERIFY_WITH_TIMEOUT(scan().isPaused(), WAIT_MS);
        // Covers every request of the test, sweeps and CW alike.
        QVERIFY(!requestedFrequencies(*_emu).contains(0));
        // Unticked so that later tests start with both options off.
        widget<QCheckBox>("cb_hx_scan_el_delay_enabled")->setChecked(false);
        widget<QCheckBox>("cb_hx_scan_ref_resist_enabled")->setChecked(false);
    }

    void clearedFieldRefills_data()
    {
        // The helper adds the rows with the field, the way it is emptied and whether Return or
        // leaving the field ends the edit.
        TqsTest::FieldEmptying::addRows(
            {"le_hx_scan_start", "le_hx_scan_stop", "le_hx_scan_center", "le_hx_scan_span"});
    }

    // An emptied field, by its clear button or by the keys, shows the value in force again on Return and
    // on leaving it; nothing is committed and the sweep goes on over the same range.
    void clearedFieldRefills()
    {
        QFETCH(QString, field);
        QFETCH(int, way);
        QFETCH(bool, by_return);
        QVERIFY(startSweep());
        // The helper empties the field and checks the text comes back and the range does not
        // change. It also checks that the sweep requests after the count keep the same
        // frequencies, using the two lambdas to read the emulator.
        TqsTest::FieldEmptying::checkRangeFieldRefills(
            widget<QLineEdit>(field.toLatin1().constData()), scan().getRangeSliced(),
            widget<QWidget>("comb_hx_scan_points"), way, by_return,
            [this] { return scanRequestCount(*_emu); },
            [this](int from) {
                // Turns the decoded sweep requests after from into bare frequency lists for the
                // helper.
                QList<QVector<quint64>> out;
                for (const auto& request : scanRequests(*_emu, from))
                    out << request.frequencies;
                return out;
            });
    }

    // The CW value is kept inside the instrument's range whoever sets it.
    void cwValueClampedWhereApplied()
    {
        // 0.5 Hz is raised to the bottom limit of 1e6 Hz, and 20e9 Hz lowered to the top limit of
        // 6200e6 Hz. 0 and NaN then leave the 6200e6 in place rather than being clamped, which the
        // order of the calls is needed to show.
        scan().setCWModeValue(ZCore::TFrequency(0.5));
        QCOMPARE(scan().getCWModeValue().hz(), 1e6);
        scan().setCWModeValue(ZCore::TFrequency(20e9));
        QCOMPARE(scan().getCWModeValue().hz(), 6200e6);
        scan().setCWModeValue(ZCore::TFrequency(0.0));
        QCOMPARE(scan().getCWModeValue().hz(), 6200e6);
        scan().setCWModeValue(ZCore::TFrequency(std::numeric_limits<double>::quiet_NaN()));
        QCOMPARE(scan().getCWModeValue().hz(), 6200e6);
    }

    // A start typed above the instrument's range sweeps at the top limit with a zero span, a stop typed
    // below it at the bottom limit; no request the instrument gets has falling frequencies.
    void rangeLimitsTypedGiveAZeroSpan()
    {
        QVERIFY(startSweep());
        const int before = scanRequestCount(*_emu);
        // 9000 MHz is above the top limit, so start and stop both sit at 6200e6 Hz and the span is
        // zero.
        typeOver("le_hx_scan_start", "9000");
        const auto* range = scan().getRangeSliced();
        QCOMPARE(range->getStartFreq().hz(), 6200e6);
        QCOMPARE(range->getStopFreq().hz(), 6200e6);
        QVERIFY(range->isZeroSpan());
        // A stop of 0 moves both ends to the bottom limit of 1e6 Hz, and the start field shows it
        // in MHz as 1.000.
        typeOver("le_hx_scan_stop", "0");
        QCOMPARE(range->getStartFreq().hz(), 1e6);
        QCOMPARE(range->getStopFreq().hz(), 1e6);
        QVERIFY(range->isZeroSpan());
        QCOMPARE(widget<QLineEdit>("le_hx_scan_start")->text(), QStringLiteral("1.000"));
        // Done once the latest sweep request begins at the bottom limit, so the requests checked
        // below include those sent after both edits.
        const auto asksTheBottomLimit = [&] {
            const auto requests = scanRequests(*_emu, before);
            return !requests.isEmpty() && requests.last().frequencies.value(0) == 1000000ULL;
        };
        QTRY_VERIFY_WITH_TIMEOUT(asksTheBottomLimit(), WAIT_MS);
        // Within each request, frequencies must never fall, even while the range was being moved
        // past its limits.
        for (const auto& request : scanRequests(*_emu, before))
            for (int i = 1; i < request.frequencies.size(); ++i)
                QVERIFY2(request.frequencies.at(i - 1) <= request.frequencies.at(i),
                         qPrintable(QString::number(request.frequencies.at(i))));
    }

    // A change still waiting when the preset goes away is dropped with its load.
    void presetSwitchDropsAWaitingChange()
    {
        QVERIFY(startSweep());
        auto* combo = widget<QComboBox>("comb_hx_scan_points");
        // The change waits for the end of the iteration, which the locked combo shows.
        combo->setCurrentIndex(combo->findText("300"));
        QVERIFY(!combo->isEnabled());
        // Loading the default preset unloads the two-port page; the waiting change is dropped and
        // the combo is unlocked at once.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QVERIFY(combo->isEnabled());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(_page->isLoaded());
        QVERIFY(scan().isPaused());
        const quint32 points = scan().getRangeSliced()->getPoints();
        // The iteration-end signal is sent by hand after the reload; the point count must not
        // change and the scan stays paused, proving the dropped change is not applied late.
        emit scan().signalFinishedIteration();
        QCOMPARE(scan().getRangeSliced()->getPoints(), points);
        QVERIFY(scan().isPaused());
    }

    void awayAndBackKeepsOneIndicatorOfEachKind()
    {
        // Focus is cleared so that unloading the page does not commit a focused field.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // Two round trips: any indicator left over by an unload would show up as a second one
        // below.
        for (int i = 0; i < 2; ++i) {
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
            QCOMPARE(_window->findChildren<Ui::Components::HX::HXScanParamsIndicator*>().size(), 0);
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        }
        QCOMPARE(_window->findChildren<Ui::Components::HX::HXScanParamsIndicator*>().size(), 1);
        QCOMPARE(_window->findChildren<Ui::Components::HX::HXProcessIndicator*>().size(), 1);
        // Both indicators must sit in the main status bar, found by its object name.
        QCOMPARE(_page->scanParamsIndicator()->parentWidget(), widget<QStatusBar>("sb_main"));
        QCOMPARE(_page->processIndicator()->parentWidget(), widget<QStatusBar>("sb_main"));
        // A range change made in the service must reach the start field of the reloaded page,
        // shown as 1200.000 MHz.
        scan().getRangeSliced()->setStart(1.2e9, true);
        QCOMPARE(widget<QLineEdit>("le_hx_scan_start")->text(), QStringLiteral("1200.000"));
    }
};

QTEST_MAIN(TestPCHXScan)
#include "tst_pchxscan.moc"
