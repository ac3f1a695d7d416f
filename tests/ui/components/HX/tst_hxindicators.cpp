// The two-port status-bar indicators on the loaded two-port services: the sweep settings line and the
// process state with its progress bar.
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/HX/HXProcessIndicator.h"
#include "ui/components/HX/HXScanParamsIndicator.h"

#include "support/LinkEnds.h"
#include "support/ProcessWords.h"
#include "support/RecordingBoxPresenter.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <memory>

using Ui::Components::AProcessIndicator;
using Ui::Components::AScanParamsIndicator;
using Ui::Components::HX::HXProcessIndicator;
using Ui::Components::HX::HXScanParamsIndicator;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::HX::SHXDeviceParams;

namespace {

// Returns the service's shared instance, so every test here works on the same scan state; anything
// one test changes carries into the next unless it is put back.
SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

// Returns the calibration's shared instance; the bandwidth index set on it stays between tests,
// which is why scanParamsLine restores index 2 at its end.
SHXCalibration& calibration()
{
    return SHXCalibration::instance();
}

// Feeds a comma list to the device parameters under the "BW" key, then announces BANDWIDTH the way
// the device manager does. The line shows the entry at the calibration's index: index 2 of
// "0.1,1,10,100" is 10, shown as "BW: 10 kHz".
void setBandwidths(const QString& values)
{
    const QString key = QStringLiteral("BW");
    // The refs point into values, which outlives them because they are used only within this call.
    QVector<QStringRef> refs = values.splitRef(QLatin1Char(','));
    SHXDeviceParams::instance().parseDeviceParam(key.midRef(0), refs);
    emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
}

// The labels' texts in a row, the hidden ones left out.
QString shownText(const QWidget& indicator)
{
    // The labels are joined with no separator, so each label's text carries its own spacing; the
    // order is the order findChildren returns.
    QString text;
    for (const QLabel* label : indicator.findChildren<QLabel*>())
        if (!label->isHidden())
            text += label->text();
    return text;
}

} // namespace

// Each test builds its indicator as a local whose parent is a fresh _parent widget, and init and
// cleanup replace that widget.
class TestHXIndicators : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> _parent;

private slots:
    // The order matters: the default language and a retranslate give the English words the checks
    // expect, the services are registered before the configurator starts, and the two-port preset
    // must leave a range slicer, since the tests dereference it.
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ZCore::LM::TranslateRegistry::instance().slotRetranslate();
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(scan().getRangeSliced());
    }

    // The delay is zeroed and switched off so that no test starts with the " | ED" mark.
    void init()
    {
        _parent = std::make_unique<QWidget>();
        scan().setElDelayValue(0);
        scan().setElDelayEnabled(false);
    }

    void cleanup() { _parent.reset(); }

    // Values are scaled to the largest unit that keeps them at 1 or above and lose trailing zeros.
    // The "cut" row shows truncation: 2.345678 GHz reads 2.34, not 2.35.
    void formatValue_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.5 GHz") << 1.5e9 << "1.5 GHz";
        QTest::newRow("2.3 GHz") << 2.3e9 << "2.3 GHz";
        QTest::newRow("4.35 GHz") << 4.35e9 << "4.35 GHz";
        QTest::newRow("115 MHz") << 115e6 << "115 MHz";
        QTest::newRow("cut, not rounded") << 2.345678e9 << "2.34 GHz";
        QTest::newRow("10 kHz") << 1e4 << "10 kHz";
        QTest::newRow("100 Hz") << 100.0 << "100 Hz";
        QTest::newRow("0 Hz") << 0.0 << "0 Hz";
    }

    void formatValue()
    {
        QFETCH(double, hz);
        QTEST(AScanParamsIndicator::formatValue(hz, QStringLiteral("Hz")), "text");
    }

    // The line is read only after the language signal, as in every test here that reads it. With a
    // range of 1 to 3 GHz and index 2, it reads "1 GHz", "3 GHz" and "10 kHz".
    void scanParamsLine()
    {
        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        range->setStart(1e9, false);
        range->setStop(3e9, false);
        range->setPoints(1000, false);
        calibration().setBandwidthIdx(2);
        setBandwidths(QStringLiteral("0.1,1,10,100"));
        HXScanParamsIndicator indicator(&calibration(), &scan(), &SHXDeviceParams::instance(), _parent.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QCOMPARE(shownText(indicator), QStringLiteral("Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 10 kHz"));

        // The range follows the slicer, the bandwidth the calibration's index.
        range->setStart(2.3e9, true);
        // Index 3 of the four entries is 100, so the bandwidth reads "100 kHz", while the start
        // follows the slicer to 2.3 GHz.
        calibration().setBandwidthIdx(3);
        QCOMPARE(shownText(indicator), QStringLiteral("Start: 2.3 GHz Stop: 3 GHz Points: 1000 BW: 100 kHz"));

        // An index beyond the list leaves the label as it was.
        calibration().setBandwidthIdx(9);
        // Index 9 is past the four entries, so the text stays at "100 kHz".
        QCOMPARE(shownText(indicator), QStringLiteral("Start: 2.3 GHz Stop: 3 GHz Points: 1000 BW: 100 kHz"));
        // Restores the index for later tests, because the calibration is shared.
        calibration().setBandwidthIdx(2);
    }

    // The mark needs both the switch and a nonzero value. Switching on at the value 0 left by init
    // shows nothing, 15 adds " | ED" at the end, and switching off removes it again.
    void electricalDelayMark()
    {
        HXScanParamsIndicator indicator(&calibration(), &scan(), &SHXDeviceParams::instance(), _parent.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QVERIFY(!shownText(indicator).contains("ED"));
        QVERIFY(!shownText(indicator).contains("|"));
        scan().setElDelayEnabled(true);
        QVERIFY(!shownText(indicator).contains("ED"));
        scan().setElDelayValue(15);
        QVERIFY(shownText(indicator).endsWith(" | ED"));
        scan().setElDelayEnabled(false);
        QVERIFY(!shownText(indicator).contains("ED"));
    }

    // The delay is set before the indicator exists, so the mark must come from the state read at
    // construction, not from a later signal.
    void delayAlreadyAppliedShowsAtOnce()
    {
        scan().setElDelayEnabled(true);
        scan().setElDelayValue(15);
        HXScanParamsIndicator indicator(&calibration(), &scan(), &SHXDeviceParams::instance(), _parent.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QVERIFY(shownText(indicator).endsWith(" | ED"));
    }

    // A bar at minimum()-1 is QProgressBar's reset state, showing no progress.
    void processStates()
    {
        HXProcessIndicator indicator(&calibration(), &scan(), _parent.get());
        QLabel* label = indicator.stateLabel();
        QProgressBar* bar = indicator.progressBar();
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(bar->value(), bar->minimum() - 1);

        // A report of 150 shows as 100, so reports above 100 are capped, while 0 below is kept as
        // 0 rather than treated as a reset.
        emit scan().signalReportScanProgress(150);
        QCOMPARE(bar->value(), 100);
        emit scan().signalReportScanProgress(0);
        QCOMPARE(bar->value(), 0);
        emit scan().signalReportScanProgress(40);

        // Reading the instrument's calibration announces a calibration start too.
        emit calibration().getCalibTransfer()->signalInitRequestCalibData();
        // The progress bar keeps working during the request: 30 reported afterwards shows as 30.
        QCOMPARE(label->text(), QStringLiteral("Requesting calib"));
        emit scan().signalReportScanProgress(30);
        emit calibration().signalStartedCalibration();
        // A calibration start during the request does not replace "Requesting calib".
        QCOMPARE(label->text(), QStringLiteral("Requesting calib"));
        QCOMPARE(bar->value(), 30);
        // Finishing returns to "Scanning" and resets the bar, so the next start, with no request
        // pending, reads "Calibrating".
        emit calibration().signalFinishedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        QCOMPARE(bar->value(), bar->minimum() - 1);
        emit calibration().signalStartedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Calibrating"));

        emit scan().signalReportScanProgress(55);
        emit scan().signalUserScanPause(true);
        // The user's pause reads "Idle" but leaves the bar at 55, and resuming reads "Scanning"
        // even though the calibration was never finished.
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(bar->value(), 55);
        emit scan().signalUserScanPause(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        // Only the user's pause shows.
        emit scan().signalScanPause(true);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));

        // CW mode reads "Generator" in red, and a language reload keeps both the word and the
        // colour; leaving CW returns "Scanning" in white.
        emit scan().signalChangedUseCWMode(true);
        QCOMPARE(label->text(), QStringLiteral("Generator"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QCOMPARE(label->text(), QStringLiteral("Generator"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        emit scan().signalChangedUseCWMode(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 255, 255)"));

        // Once the port has closed, a finished calibration followed by a reconnect still leaves
        // "Idle".
        emit ZData::DM::SerialPort::instance().signalClosed();
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        emit calibration().signalFinishedCalibration();
        emit ZData::MConnection::instance().signalReconnecting();
        QCOMPARE(label->text(), QStringLiteral("Idle"));
    }

    // The rows come from the support code shared with the reflectometer test, so both indicators
    // face the same sequences.
    void processWordAcrossPauses_data() { TqsTest::ProcessWords::addSignalRows(); }

    // A sweep the user paused reads "Scanning" again whoever resumes it; the service's own pauses,
    // calibrations, CW mode and the link's end keep their words.
    void processWordAcrossPauses()
    {
        QFETCH(QStringList, steps);
        HXProcessIndicator indicator(&calibration(), &scan(), _parent.get());
        // The steps are replayed on these services against the state label, and the result is
        // compared with the row's "words" column.
        QTEST(TqsTest::ProcessWords::play(*indicator.stateLabel(), scan(), calibration(), steps), "words");
    }

    void linkEndShowsIdle_data() { TqsTest::LinkEnds::addRows(); }

    // Whichever way the link ends the indicator says idle; the bar keeps its last value and the label its
    // colour until CW mode is switched.
    void linkEndShowsIdle()
    {
        // The link_end value only selects one of the ways LinkEnds can end the link.
        QFETCH(int, link_end);
        HXProcessIndicator indicator(&calibration(), &scan(), _parent.get());
        QLabel* label = indicator.stateLabel();
        // Resuming, reporting 40 and entering CW mode set up red "Generator" with a bar at 40, the
        // state the link's end must change only in its word.
        emit scan().signalUserScanPause(false);
        emit scan().signalReportScanProgress(40);
        emit scan().signalChangedUseCWMode(true);
        QCOMPARE(label->text(), QStringLiteral("Generator"));
        TqsTest::LinkEnds::end(link_end);
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        QCOMPARE(indicator.progressBar()->value(), 40);
        emit scan().signalChangedUseCWMode(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 255, 255)"));
        QCOMPARE(indicator.progressBar()->value(), 40);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order; the moc include is
// needed because the Q_OBJECT class lives in this file.
QTEST_MAIN(TestHXIndicators)
#include "tst_hxindicators.moc"
