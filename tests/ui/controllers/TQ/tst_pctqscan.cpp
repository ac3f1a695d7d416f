// The reflectometer scan page on the real main window against the instrument emulator (type 8 on a
// pseudo-terminal, its factory calibration read at the start-up): typing and clicking by object name,
// and the requests the instrument then receives.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "ui/components/TQ/TQProcessIndicator.h"
#include "ui/components/TQ/TQScanParamsIndicator.h"
#include "ui/controllers/TQ/PCTQCalib.h"
#include "ui/controllers/TQ/PCTQScan.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EmuReflectometerDialect.h"
#include "support/EventWait.h"
#include "support/FieldEmptying.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using TqsTest::EmuReflectometerDialect;
using TqsTest::InstrumentEmulator;
using ZData::TQ::STQDataScan;

namespace {

constexpr int WAIT_MS = 10000;

STQDataScan& tqScan()
{
    return STQDataScan::instance();
}

// The decoded sweep requests from the emulator's request index on.
QList<EmuReflectometerDialect::ScanRequest> sweepRequests(const InstrumentEmulator& emu, int from = 0)
{
    QList<EmuReflectometerDialect::ScanRequest> out;
    const QList<TqsTest::EmuFrame> frames = emu.requests();
    for (int i = from; i < frames.size(); ++i) {
        EmuReflectometerDialect::ScanRequest request;
        if (frames.at(i).header.cmd == TqsTest::EmuCmd::GET_SCAN_DATA &&
            EmuReflectometerDialect::parseScanRequest(frames.at(i).data, request))
            out << request;
    }
    return out;
}

int commandCount(const InstrumentEmulator& emu, quint16 cmd)
{
    int count = 0;
    for (const TqsTest::EmuFrame& frame : emu.requests())
        count += frame.header.cmd == cmd ? 1 : 0;
    return count;
}

// The requests of a sweep of the points over the span (Hz): their frequency step tells them apart.
QList<EmuReflectometerDialect::ScanRequest>
requestsOfGrid(const QList<EmuReflectometerDialect::ScanRequest>& all, double span_hz, quint32 points)
{
    QList<EmuReflectometerDialect::ScanRequest> out;
    const double step = span_hz / double(points - 1);
    for (const auto& request : all)
        if (request.frequencies.size() > 1 &&
            qAbs(double(request.frequencies.at(1) - request.frequencies.at(0)) - step) <= 2.0)
            out << request;
        else if (request.frequencies.size() == 1 && !out.isEmpty())
            out << request;
    return out;
}

QList<int> sliceLengths(const QList<EmuReflectometerDialect::ScanRequest>& requests)
{
    QList<int> lengths;
    for (const auto& request : requests)
        lengths << request.frequencies.size();
    return lengths;
}

} // namespace

class TestPCTQScan : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    Controller::TQ::PCTQScan* _page = nullptr;
    Controller::TQ::PCTQCalib* _calib_page = nullptr;

    template <typename W = QWidget> W* find(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

    void enterText(const char* name, const QString& text)
    {
        auto* edit = find<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    [[nodiscard]] bool sweep()
    {
        if (tqScan().isPaused())
            tqScan().setUserScanPause(false);
        const int before = _emu->requestCount();
        return TqsTest::waitFor([&] { return sweepRequests(*_emu, before).size() >= 2; }, WAIT_MS);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        ZData::TQ::STQCalibration::instance().setDataDir(_data.path());
        UIHarness::loadDefault();
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        for (auto* controller :
             UI::UIConfig::PgControllersRepo::instance().getControllers(ZData::EDeviceClasses::VNA_TQ)) {
            if (auto* scan_page = qobject_cast<Controller::TQ::PCTQScan*>(controller))
                _page = scan_page;
            if (auto* calib_page = qobject_cast<Controller::TQ::PCTQCalib*>(controller))
                _calib_page = calib_page;
        }
        QVERIFY(_page);
        QVERIFY(_calib_page);
    }

    void init()
    {
        _emu = TqsTest::TwoPortSession::connectReflectometer();
        QVERIFY(_emu);
        QVERIFY(_page->isLoaded());
        _page->slotOpenTargetPage();
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    void cleanup()
    {
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnectReflectometer(_emu, _data.path()));
    }

    // The options reached the page: bandwidth items, and the points item of the range.
    void pageShowsTheInstrument()
    {
        auto* band = find<QComboBox>("comb_tq_scan_band");
        QCOMPARE(band->count(), 3);
        QCOMPARE(band->itemText(1), QStringLiteral("10 kHz"));
        QCOMPARE(find<QComboBox>("comb_tq_scan_points")->count(), 10);
        QCOMPARE(find<QComboBox>("comb_tq_scan_points")->currentText(),
                 QString::number(tqScan().getRangeSliced()->getPoints()));
    }

    // "1500" and Return in the start field: the next sweep starts at 1.5 GHz, the fields show the range.
    void startFieldMovesTheNextSweep()
    {
        QVERIFY(sweep());
        const int before = _emu->requestCount();
        enterText("le_tq_scan_start", QStringLiteral("1500"));
        QTest::keyClick(find<QLineEdit>("le_tq_scan_start"), Qt::Key_Return);
        QCOMPARE(tqScan().getRangeSliced()->getStartFreq().hz(), 1.5e9);
        QCOMPARE(find<QLineEdit>("le_tq_scan_center")->text(),
                 QString::number(tqScan().getRangeSliced()->getCenterFreq().mhz(), 'f', 3));
        QTRY_VERIFY_WITH_TIMEOUT(sweepRequests(*_emu, before).size() >= 3, WAIT_MS);
        // The request in flight may be of the old sweep; the next one is the new sweep's first slice.
        const auto requests = sweepRequests(*_emu, before);
        const int first_new = requests.first().frequencies.first() == 1500000000ULL ? 0 : 1;
        QCOMPARE(requests.at(first_new).frequencies.first(), quint64(1500000000));
    }

    // A typed value also commits when the field loses the focus.
    void focusOutCommits()
    {
        enterText("le_tq_scan_stop", QStringLiteral("2000"));
        find<QLineEdit>("le_tq_scan_span")->setFocus();
        QCOMPARE(tqScan().getRangeSliced()->getStopFreq().hz(), 2e9);
    }

    void clearedFieldRefills_data()
    {
        TqsTest::FieldEmptying::addRows(
            {"le_tq_scan_start", "le_tq_scan_stop", "le_tq_scan_center", "le_tq_scan_span"});
    }

    // An emptied field, by its clear button or by the keys, shows the value in force again on Return and
    // on leaving it; nothing is committed and the sweep goes on over the same range.
    void clearedFieldRefills()
    {
        QFETCH(QString, field);
        QFETCH(int, way);
        QFETCH(bool, by_return);
        QVERIFY(sweep());
        TqsTest::FieldEmptying::checkRangeFieldRefills(
            find<QLineEdit>(field.toLatin1().constData()), tqScan().getRangeSliced(),
            find("comb_tq_scan_points"), way, by_return, [this] { return _emu->requestCount(); },
            [this](int from) {
                QList<QVector<quint64>> out;
                for (const auto& request : sweepRequests(*_emu, from))
                    out << request.frequencies;
                return out;
            });
    }

    // 500 points while sweeping: the combo waits for the reply in flight; the new sweep is 4 x 124 + 4.
    void pointsWhileSweeping()
    {
        QVERIFY(sweep());
        auto* combo = find<QComboBox>("comb_tq_scan_points");
        const int before = _emu->requestCount();
        combo->setCurrentIndex(combo->findText("500"));
        QVERIFY(!combo->isEnabled());
        QCOMPARE(tqScan().getRangeSliced()->getPoints(), 1000u);
        QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), WAIT_MS);
        QCOMPARE(tqScan().getRangeSliced()->getPoints(), 500u);
        QVERIFY(!tqScan().isPaused());
        const double span = tqScan().getRangeSliced()->getSpan().hz();
        const auto newSweep = [&] { return requestsOfGrid(sweepRequests(*_emu, before), span, 500); };
        QTRY_VERIFY_WITH_TIMEOUT(newSweep().size() >= 6, WAIT_MS);
        QCOMPARE(newSweep().first().frequencies.first(),
                 quint64(tqScan().getRangeSliced()->getStartFreq().hz()));
        QCOMPARE(sliceLengths(newSweep()).mid(0, 6), (QList<int>{124, 124, 124, 124, 4, 124}));
    }

    // Paused, the rewind happens at once and the sweep runs again with the new count.
    void pointsWhilePaused()
    {
        auto* combo = find<QComboBox>("comb_tq_scan_points");
        QVERIFY(tqScan().isPaused());
        const int before = _emu->requestCount();
        combo->setCurrentIndex(combo->findText("200"));
        QVERIFY(combo->isEnabled());
        QCOMPARE(tqScan().getRangeSliced()->getPoints(), 200u);
        QVERIFY(!tqScan().isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(sweepRequests(*_emu, before).size() >= 2, WAIT_MS);
        QCOMPARE(sliceLengths(sweepRequests(*_emu, before)).mid(0, 2), (QList<int>{124, 76}));
    }

    // A bandwidth while sweeping: applied at the boundary; every later request carries its index first.
    void bandwidthWhileSweeping()
    {
        QVERIFY(sweep());
        auto* combo = find<QComboBox>("comb_tq_scan_band");
        combo->setCurrentIndex(2);
        QVERIFY(!combo->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), WAIT_MS);
        QCOMPARE(int(ZData::TQ::STQCalibration::instance().getBandwidthIdx()), 2);
        const int applied = _emu->requestCount();
        QTRY_VERIFY_WITH_TIMEOUT(sweepRequests(*_emu, applied).size() >= 3, WAIT_MS);
        const auto requests = sweepRequests(*_emu, applied);
        // The emulator may log the last request of the old bandwidth after the count above.
        for (int i = 1; i < requests.size(); ++i)
            QCOMPARE(int(requests.at(i).bandwidthIndex), 2);
        QCOMPARE(quint8(_emu->requests().last().data.at(0)), quint8(2));
    }

    // CW on: range, points, bandwidth and the delay switch are locked, the calibration page's menu entry
    // too, and the instrument gets one CW command; off gives them back.
    void cwModeLocksTheControls()
    {
        QVERIFY(sweep());
        const QStringList locked{
            "le_tq_scan_start",    "le_tq_scan_stop",   "le_tq_scan_center",          "le_tq_scan_span",
            "comb_tq_scan_points", "comb_tq_scan_band", "cb_tq_scan_el_delay_enabled"};
        const QStringList untouched{"cb_tq_scan_time_avg_enabled", "cb_tq_scan_ref_resist_enabled"};
        find<QCheckBox>("cb_tq_scan_cw_mode_enabled")->setChecked(true);
        QVERIFY(tqScan().isCWModeEnabled());
        for (const QString& name : locked)
            QVERIFY2(!find(name.toLatin1().constData())->isEnabled(), qPrintable(name));
        for (const QString& name : untouched)
            QVERIFY2(find(name.toLatin1().constData())->isEnabled(), qPrintable(name));
        QVERIFY(find<QLineEdit>("le_tq_scan_cw_mode_value")->isEnabled());
        QVERIFY(!_calib_page->menuButton()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(commandCount(*_emu, TqsTest::EmuCmd::SET_CW_MODE), 1, WAIT_MS);
        TqsTest::wait(100);
        QCOMPARE(commandCount(*_emu, TqsTest::EmuCmd::SET_CW_MODE), 1);

        find<QCheckBox>("cb_tq_scan_cw_mode_enabled")->setChecked(false);
        for (const QString& name : locked)
            QVERIFY2(find(name.toLatin1().constData())->isEnabled(), qPrintable(name));
        QVERIFY(!find<QLineEdit>("le_tq_scan_el_delay_value")->isEnabled());
        QVERIFY(_calib_page->menuButton()->isEnabled());
    }

    // Values outside the field's range are clamped by the field before the service gets them.
    void referenceResistanceClamps()
    {
        find<QCheckBox>("cb_tq_scan_ref_resist_enabled")->setChecked(true);
        QVERIFY(tqScan().isRefResistEnabled());
        enterText("le_tq_scan_ref_resist_value", QStringLiteral("10"));
        QTest::keyClick(find<QLineEdit>("le_tq_scan_ref_resist_value"), Qt::Key_Return);
        QCOMPARE(tqScan().getRefResistValue(), quint16(25));
        QCOMPARE(find<QLineEdit>("le_tq_scan_ref_resist_value")->text(), QStringLiteral("25"));
    }

    // A change still waiting when the preset goes away is dropped with its load and gives its combo back.
    void presetSwitchDropsAWaitingChange()
    {
        QVERIFY(sweep());
        auto* combo = find<QComboBox>("comb_tq_scan_points");
        combo->setCurrentIndex(combo->findText("300"));
        QVERIFY(!combo->isEnabled());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QVERIFY(combo->isEnabled());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_TQ);
        QVERIFY(_page->isLoaded());
        QVERIFY(tqScan().isPaused());
        const quint32 points = tqScan().getRangeSliced()->getPoints();
        emit tqScan().signalFinishedIteration();
        QCOMPARE(tqScan().getRangeSliced()->getPoints(), points);
        QVERIFY(tqScan().isPaused());
    }

    void awayAndBackKeepsOneIndicatorOfEachKind()
    {
        for (int i = 0; i < 2; ++i) {
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
            QCOMPARE(_window->findChildren<Ui::Components::TQ::TQScanParamsIndicator*>().size(), 0);
            QCOMPARE(_window->findChildren<Ui::Components::TQ::TQProcessIndicator*>().size(), 0);
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_TQ);
        }
        QCOMPARE(_window->findChildren<Ui::Components::TQ::TQScanParamsIndicator*>().size(), 1);
        QCOMPARE(_window->findChildren<Ui::Components::TQ::TQProcessIndicator*>().size(), 1);
        QCOMPARE(_page->scanParamsIndicator()->parentWidget(), find<QStatusBar>("sb_main"));
        QCOMPARE(_page->processIndicator()->parentWidget(), find<QStatusBar>("sb_main"));
        // The page follows the slicer of the new load.
        tqScan().getRangeSliced()->setStart(1.2e9, true);
        QCOMPARE(find<QLineEdit>("le_tq_scan_start")->text(), QStringLiteral("1200.000"));
    }
};

QTEST_MAIN(TestPCTQScan)
#include "tst_pctqscan.moc"
