// The spectrum scan page on the real form with the spectrum services of the KMO preset: the combos
// filled from the instrument's options, and a page without a selected spectrum view.
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOScan.h"
#include "ui/forms/MainWindow.h"

#include "support/AnalyzerOptions.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using ZData::EDeviceClasses;
using ZData::EDeviceOptions;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMODeviceParams;
using ZData::KMO::DS::KMORangeSliced;

namespace {

// Loads the translation file that the localisation manager names for the given language code.
void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

// Returns every item's text in index order, so a comparison checks both the labels and their
// order; an empty combo gives an empty list.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Returns the scan service's sliced range of the given number; the tests read and set its start,
// stop and bandwidth through it.
KMORangeSliced* range(EKMORangeNo number)
{
    return SKMODataScan::instance().getRangeSliced(number);
}

// The scan reaches its next iteration, as its loop announces it.
void nextIteration()
{
    emit SKMODataScan::instance().signalPreparingNextIteration();
    // A paused scan also gets the finished-iteration signal; a running one gets only the preparing
    // signal here.
    if (SKMODataScan::instance().isPaused())
        emit SKMODataScan::instance().signalFinishedIteration();
}

} // namespace

// One window serves the whole case: init loads the KMO preset before each test, and cleanup sets
// English and the default preset back, so one test's language, preset or device options do not
// reach the next.
class TestPCKMOScan : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Points into the window's class pages; the window owns it.
    Controller::KMO::PCKMOScan* _page = nullptr;

    // Finds a widget by object name anywhere under the window; an unknown name logs a warning and
    // gives null.
    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        // The scan page registered for the KMO class; the case stops if there is none.
        _page = UIHarness::classPage<Controller::KMO::PCKMOScan>(EDeviceClasses::KMO);
        QVERIFY(_page);
    }

    void init()
    {
        // Each test starts from the KMO preset, because cleanup leaves the default one loaded.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(_page->isLoaded());
        // Clears the device parameters, so options given in an earlier test do not fill the
        // combos.
        SKMODeviceParams::instance().clearData();
        // Opens the scan page so its widgets can be visible, which the visibility checks in
        // rfInputItems depend on.
        _page->slotOpenTargetPage();
    }

    void cleanup()
    {
        // Clears focus first, so no line edit keeps it into the preset switch or the next test.
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            focused->clearFocus();
        // Sets English back after rfInputItems switches to Russian.
        loadLanguage(QStringLiteral("en"));
        UIHarness::loadDefault();
    }

    // Each row gives the level option, an optional port option, whether the row is shown, and the
    // expected items in English and Russian.
    void rfInputItems_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("items_ru");
        // One level and no ports leave nothing to choose, so the combo and its label are hidden
        // and the combo is empty.
        QTest::newRow("one level, no ports")
            << "RFI=0" << QString() << false << QStringList() << QStringList();
        QTest::newRow("two levels") << "RFI=0,10" << QString() << true << QStringList{"0 dB", "+10 dB"}
                                    << QStringList{QStringLiteral("0 дБ"), QStringLiteral("+10 дБ")};
        QTest::newRow("negative level") << "RFI=-20,0" << QString() << true << QStringList{"-20 dB", "0 dB"}
                                        << QStringList{QStringLiteral("-20 дБ"), QStringLiteral("0 дБ")};
        // With ports, the items are port numbers counted from 1: the values 0,1,2 read as 1, 2, 3
        // in either language.
        QTest::newRow("one level, three ports")
            << "RFI=0"
            << "RFP=0,1,2" << true << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
        // When both are given, the ports fill the combo and the levels do not appear.
        QTest::newRow("levels and ports")
            << "RFI=0,10"
            << "RFP=0,1" << true << QStringList{"1", "2"} << QStringList{"1", "2"};
    }

    // Levels read with their sign and unit, ports from 1; a row with nothing to choose is hidden; a
    // language change relabels the levels only.
    void rfInputItems()
    {
        QFETCH(QString, levels);
        QFETCH(QString, ports);
        QFETCH(bool, shown);
        QFETCH(QStringList, items);
        QFETCH(QStringList, items_ru);
        auto* combo = widget<QComboBox>("comb_kmo_scan_rfi");
        auto* label = widget<QLabel>("label_kmo_scan_rfi");
        // Announced after each list, as the parser does for both.
        TqsTest::giveAnalyzerOption(levels, EDeviceOptions::RF_INPUT);
        // Only the rows that have a port list send a second RF_INPUT option.
        if (!ports.isEmpty())
            TqsTest::giveAnalyzerOption(ports, EDeviceOptions::RF_INPUT);
        QCOMPARE(combo->isVisible(), shown);
        QCOMPARE(label->isVisible(), shown);
        QCOMPARE(itemTexts(combo), items);
        // Filling the combo selects no item.
        QCOMPARE(combo->currentIndex(), -1);
        // The language changes while the combo is filled, so the existing items are relabelled.
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(itemTexts(combo), items_ru);
    }

    // Ports without levels: nothing to fill.
    void portsWithoutLevelsLeaveTheComboEmpty()
    {
        TqsTest::giveAnalyzerOption(QStringLiteral("RFP=0,1"), EDeviceOptions::RF_INPUT);
        QCOMPARE(widget<QComboBox>("comb_kmo_scan_rfi")->count(), 0);
    }

    // Bandwidths with an engineering prefix; none leaves the combo empty.
    void bandwidthItems()
    {
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        // The values 3 and 300 read as 3 kHz and 300 kHz.
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,300"), EDeviceOptions::BANDWIDTH);
        QCOMPARE(itemTexts(combo), (QStringList{"3 kHz", "300 kHz"}));
        SKMODeviceParams::instance().clearData();
        // Announces the option again with cleared parameters, so the page refills from an empty
        // list.
        emit ZData::MDevice::instance().signalGotDeviceParam(EDeviceOptions::BANDWIDTH);
        QCOMPARE(combo->count(), 0);
    }

    // Without a spectrum view a choice changes nothing and the combo stays usable; a frequency commit is
    // dropped with the assertion.
    void withoutViewNothingIsWritten()
    {
        // After init, no view is selected, because the page was opened without a click.
        QVERIFY(!_page->selectedChartView());
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,300"), EDeviceOptions::BANDWIDTH);
        const quint8 before =
            SKMODataScan::instance().getRangeSliced(ZData::KMO::EKMORangeNo::FIRST)->getBWIndex();
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        // Picks an index other than the current one so the change signal fires: 1 if the current
        // one is 0, otherwise 0.
        combo->setCurrentIndex(before == 0 ? 1 : 0);
        QVERIFY(combo->isEnabled());
        // The bandwidth stays as it was, since there is no view whose range could take it.
        QCOMPARE(SKMODataScan::instance().getRangeSliced(ZData::KMO::EKMORangeNo::FIRST)->getBWIndex(),
                 before);

        LogCapture log;
        // Commits a start of 100 with no view; only the failed assertion's text is expected in the
        // log.
        _page->slotParseScanRangeOptions(QStringLiteral("100"), EParseScanRangeOptions::START);
        QVERIFY(log.count(QStringLiteral("(_selected_chartview) != nullptr")) > 0);
    }

    // A selection that is not a spectrum view leaves the page without one.
    void foreignSelectionIsRefused()
    {
        LogCapture log;
        // Called directly, with no view behind the call, so the page is given no spectrum view.
        _page->slotSelectedNewChartView();
        QVERIFY(!_page->selectedChartView());
        QVERIFY(log.count(QStringLiteral("(chart_view) != nullptr")) > 0);
        QVERIFY(log.count(QStringLiteral(
                    ">> slotRangeUpdated(): _selected_chartview is null (probably destroyed)")) > 0);
    }

private:
    // Replaces a line edit's text the way a user would: focus, select all, delete, type, then
    // press the given key to commit.
    void typeOver(const char* name, const QString& text, Qt::Key key)
    {
        auto* edit = widget<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
    }

    // Clicks the view at the given position and checks that the page took it: its target range
    // number must equal the position, so 0 is FIRST and 1 is SECOND.
    [[nodiscard]] bool selectView(int position)
    {
        return UIHarness::selectByClick(*_window, position) && _page->selectedChartView() &&
               int(_page->selectedChartView()->getTargetScanRange()) == position;
    }

private slots:
    void startField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << "112,5";
        QTest::newRow("apostrophe") << "112'5";
        QTest::newRow("point") << "112.5";
    }

    // Any accepted separator is the decimal point; the commit reaches the selected view's range.
    void startField()
    {
        QFETCH(QString, text);
        QVERIFY(selectView(0));
        // Sets the start to 50 MHz first, so the typed 112.5 is a change; TFrequency(50, 1000000)
        // is 50 × 10^6 Hz.
        range(EKMORangeNo::FIRST)->setStart(ZCore::TFrequency(50, 1000000), true);
        typeOver("le_kmo_scan_start", text, Qt::Key_Tab);
        // The 112.5 typed in MHz becomes 112.5e6 Hz in the range.
        QCOMPARE(range(EKMORangeNo::FIRST)->getStartFreq().hz(), 112.5e6);
        // The span field is refreshed from the range after the start commit and shows MHz with
        // three decimals.
        QCOMPARE(widget<QLineEdit>("le_kmo_scan_span")->text(),
                 QString::number(range(EKMORangeNo::FIRST)->getSpan().mhz(), 'f', 3));
    }

    // An emptied field commits nothing and shows the range's value again; a value above the limit is
    // clamped on Return.
    void emptyAndAboveLimit()
    {
        QVERIFY(selectView(0));
        const double start = range(EKMORangeNo::FIRST)->getStartFreq().hz();
        typeOver("le_kmo_scan_start", QString(), Qt::Key_Return);
        QCOMPARE(range(EKMORangeNo::FIRST)->getStartFreq().hz(), start);
        // 99999 MHz lies above the range's limit, so the stop is clamped to MAX_LIMIT_HZ, which
        // the field shows as 12000.000.
        typeOver("le_kmo_scan_stop", QStringLiteral("99999"), Qt::Key_Return);
        QCOMPARE(range(EKMORangeNo::FIRST)->getStopFreq().hz(), double(KMORangeSliced::MAX_LIMIT_HZ));
        QCOMPARE(widget<QLineEdit>("le_kmo_scan_stop")->text(), QStringLiteral("12000.000"));
    }

    // The page edits the range of the view selected now.
    void followsTheSelection()
    {
        // The two ranges get different starts, 300 and 200 MHz, so the field shows which range the
        // page is on.
        range(EKMORangeNo::SECOND)->setStart(ZCore::TFrequency(300, 1000000), true);
        range(EKMORangeNo::FIRST)->setStart(ZCore::TFrequency(200, 1000000), true);
        QVERIFY(selectView(1));
        QCOMPARE(widget<QLineEdit>("le_kmo_scan_start")->text(), QStringLiteral("300.000"));
        typeOver("le_kmo_scan_start", QStringLiteral("400"), Qt::Key_Return);
        QCOMPARE(range(EKMORangeNo::SECOND)->getStartFreq().hz(), 400e6);
        // The first range keeps its 200 MHz, because the edit reached only the second view's
        // range.
        QCOMPARE(range(EKMORangeNo::FIRST)->getStartFreq().hz(), 200e6);
        // Selecting the first view again refills the field from the first range.
        QVERIFY(selectView(0));
        QCOMPARE(widget<QLineEdit>("le_kmo_scan_start")->text(), QStringLiteral("200.000"));
    }

    // Scanning: the combo waits for the iteration; paused: at once, and the scan runs again.
    void bandwidthBetweenIterations()
    {
        QVERIFY(selectView(0));
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,10,100"), EDeviceOptions::BANDWIDTH);
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        // Sets index 0 first, so that choosing 2 is a change.
        range(EKMORangeNo::FIRST)->setBWIndex(0);
        SKMODataScan::instance().setScanPause(false, false);
        combo->setCurrentIndex(2);
        // While the scan runs, the combo stays disabled and the range keeps index 0 until the
        // change is applied.
        QVERIFY(!combo->isEnabled());
        QCOMPARE(range(EKMORangeNo::FIRST)->getBWIndex(), quint8(0));
        // The next iteration applies the waiting index 2 and enables the combo again.
        nextIteration();
        QCOMPARE(range(EKMORangeNo::FIRST)->getBWIndex(), quint8(2));
        QVERIFY(combo->isEnabled());
        QVERIFY(!SKMODataScan::instance().isPaused());

        // While paused, index 1 is written at once, and the scan runs again afterwards.
        SKMODataScan::instance().setScanPause(true, false);
        combo->setCurrentIndex(1);
        QCOMPARE(range(EKMORangeNo::FIRST)->getBWIndex(), quint8(1));
        QVERIFY(combo->isEnabled());
        QVERIFY(!SKMODataScan::instance().isPaused());
    }

    // A preset switch while a change waits: the change is dropped, its combo given back, no range touched.
    void switchWhileAChangeWaits()
    {
        QVERIFY(selectView(0));
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,10,100"), EDeviceOptions::BANDWIDTH);
        range(EKMORangeNo::FIRST)->setBWIndex(0);
        SKMODataScan::instance().setScanPause(false, false);
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        combo->setCurrentIndex(1);
        QVERIFY(!combo->isEnabled());
        UIHarness::loadDefault();
        // Switching to the default preset while the change waits gives the combo back, enabled.
        QVERIFY(combo->isEnabled());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        // Records the bandwidth that the reloaded preset left in place; the dropped change must
        // not replace it.
        const quint8 restored = range(EKMORangeNo::FIRST)->getBWIndex();
        // Pausing makes nextIteration emit both iteration signals, so neither point where a
        // waiting change could be applied is skipped.
        SKMODataScan::instance().setScanPause(true, false);
        nextIteration();
        QCOMPARE(range(EKMORangeNo::FIRST)->getBWIndex(), restored);
    }
};

// Runs the class as its own executable with a QApplication, which the widget checks need.
QTEST_MAIN(TestPCKMOScan)
#include "tst_pckmoscan.moc"
