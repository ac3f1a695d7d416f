// The reflectometer's three status-bar indicators on the loaded reflectometer services: the process state,
// the sweep settings line and the calibration letters.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/ETQCalibrationType.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"
#include "ui/components/TQ/TQCalibIndicator.h"
#include "ui/components/TQ/TQProcessIndicator.h"
#include "ui/components/TQ/TQScanParamsIndicator.h"

#include "support/LinkEnds.h"
#include "support/LogCapture.h"
#include "support/ProcessWords.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

using Ui::Components::TQ::TQCalibIndicator;
using Ui::Components::TQ::TQProcessIndicator;
using Ui::Components::TQ::TQScanParamsIndicator;
using ZData::TScanRange;
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;
using ZData::TQ::STQDeviceParams;

namespace {

using ColourRuns = QList<QPair<QString, QColor>>;

// Returns the shared scan service, so the delay and range set in one test remain for the next.
STQDataScan& tqScan()
{
    return STQDataScan::instance();
}

// Returns the shared calibration; tests that change its type or bandwidth index put them back.
STQCalibration& tqCalibration()
{
    return STQCalibration::instance();
}

// Reports a bandwidth list as the instrument would and announces BANDWIDTH. With "1,10,100", index
// 1 gives 10, shown as "BW: 10 kHz".
void reportBandwidths(const QString& values)
{
    const QString key = QStringLiteral("BW");
    const QVector<QStringRef> refs = values.splitRef(QLatin1Char(','));
    STQDeviceParams::instance().parseDeviceParam(key.midRef(0), refs);
    emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
}

// The texts of the labels the line shows, left to right.
QString lineText(const QWidget& indicator)
{
    // The text is joined with no separator, so each label carries its own spacing.
    QString text;
    for (const QLabel* label : indicator.findChildren<QLabel*>())
        if (!label->isHidden())
            text += label->text();
    return text;
}

// The calibration line as runs of one colour.
ColourRuns letterRuns(const QTextEdit& edit)
{
    // Neighbouring fragments of one foreground colour merge into one run, across blocks too, so a
    // line drawn letter by letter in white still compares as a single run such as "SOL".
    ColourRuns runs;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QColor colour = it.fragment().charFormat().foreground().color();
            if (!runs.isEmpty() && runs.last().second == colour)
                runs.last().first += it.fragment().text();
            else
                runs.append({it.fragment().text(), colour});
        }
    return runs;
}

} // namespace

// Registering the type lets ColourRuns serve as a QTest data column.
Q_DECLARE_METATYPE(ColourRuns)

class TestTQIndicators : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> _window;

private slots:
    // The harness builds the main window that parents every indicator here, and the reflectometer
    // preset must leave a range slicer for the range tests.
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        _window = UIHarness::build();
        UIHarness::loadDefault();
        ZCore::LM::TranslateRegistry::instance().slotRetranslate();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_TQ);
        QVERIFY(tqScan().getRangeSliced());
    }

    // Only the delay is reset; the window and the services live for the whole run.
    void init()
    {
        tqScan().setElDelayValue(0);
        tqScan().setElDelayEnabled(false);
    }

    // idle -> reading the instrument's calibration -> scanning -> generator -> idle when the port closes;
    // writing a calibration into a slot shows while it lasts.
    void processStates()
    {
        TQProcessIndicator indicator(&tqCalibration(), &tqScan(), _window.get());
        QLabel* label = indicator.stateLabel();
        QProgressBar* bar = indicator.progressBar();
        ZData::TQ::CAL::TQCalibTransfer* transfer = tqCalibration().getCalibTransfer();
        // The transfer must exist, because its signals drive the request and send states below.
        QVERIFY(transfer);
        QCOMPARE(label->text(), QStringLiteral("Idle"));

        // The request is announced before the calibration start, and the start does not replace
        // "Requesting calib".
        emit transfer->signalInitRequestCalibData();
        emit tqCalibration().signalStartedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Requesting calib"));
        emit tqCalibration().signalFinishedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        emit tqScan().signalReportScanProgress(44);
        emit tqScan().signalReportScanProgress(101);
        // A report of 101 shows as 100.
        QCOMPARE(bar->value(), 100);

        // Sending a calibration resets the bar and holds "Sending calib" through a calibration
        // start, until the send finishes.
        emit transfer->signalInitSendCalibData();
        QCOMPARE(label->text(), QStringLiteral("Sending calib"));
        QCOMPARE(bar->value(), bar->minimum() - 1);
        emit tqCalibration().signalStartedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Sending calib"));
        emit transfer->signalFinishedSendCalibData();
        QCOMPARE(label->text(), QStringLiteral("Scanning"));

        emit tqScan().signalChangedUseCWMode(true);
        QCOMPARE(label->text(), QStringLiteral("Generator"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        emit tqScan().signalReportScanProgress(60);
        // The closed port gives "Idle" but keeps CW's red and the bar's 60.
        emit ZData::DM::SerialPort::instance().signalClosed();
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        QCOMPARE(bar->value(), 60);
    }

    void processWordAcrossPauses_data() { TqsTest::ProcessWords::addSignalRows(); }

    // A sweep the user paused reads "Scanning" again whoever resumes it; the service's own pauses,
    // calibrations, CW mode and the link's end keep their words.
    void processWordAcrossPauses()
    {
        QFETCH(QStringList, steps);
        TQProcessIndicator indicator(&tqCalibration(), &tqScan(), _window.get());
        // Replays the same shared rows as the two-port test, here against the reflectometer
        // services.
        QTEST(TqsTest::ProcessWords::play(*indicator.stateLabel(), tqScan(), tqCalibration(), steps),
              "words");
    }

    void linkEndShowsIdle_data() { TqsTest::LinkEnds::addRows(); }

    // Whichever way the link ends the indicator says idle; the bar keeps its last value and the label its
    // colour.
    void linkEndShowsIdle()
    {
        QFETCH(int, link_end);
        TQProcessIndicator indicator(&tqCalibration(), &tqScan(), _window.get());
        QLabel* label = indicator.stateLabel();
        emit tqScan().signalUserScanPause(false);
        emit tqScan().signalReportScanProgress(40);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        // The colour is captured first, because the link's end must leave it as it was, whatever
        // it was.
        const QString colour = label->styleSheet();
        TqsTest::LinkEnds::end(link_end);
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(label->styleSheet(), colour);
        QCOMPARE(indicator.progressBar()->value(), 40);
        // The user's resume brings back "Scanning" with the bar still at 40.
        emit tqScan().signalUserScanPause(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        QCOMPARE(indicator.progressBar()->value(), 40);
    }

    // In the second row, 2.3e9 divided by 1e9 is the double just below 2.3, so a plain cut to two
    // decimals would give 2.29; the row expects 2.3.
    void valueTexts_data()
    {
        QTest::addColumn<double>("start_hz");
        QTest::addColumn<double>("stop_hz");
        QTest::addColumn<QString>("line");
        QTest::newRow("cut, not rounded") << 2.4555e9 << 3e9 << "Start: 2.45 GHz Stop: 3 GHz";
        QTest::newRow("2.3 GHz has no binary tail") << 2.3e9 << 4.35e9 << "Start: 2.3 GHz Stop: 4.35 GHz";
        QTest::newRow("MHz") << 150e6 << 1e9 << "Start: 150 MHz Stop: 1 GHz";
    }

    void valueTexts()
    {
        QFETCH(double, start_hz);
        QFETCH(double, stop_hz);
        ZData::DS::ARangeSliced* range = tqScan().getRangeSliced();
        // Raising the stop to 6 GHz first puts it above every row's start before the start is set.
        range->setStop(6e9, false);
        range->setStart(start_hz, false);
        range->setStop(stop_hz, false);
        range->setPoints(500, false);
        // Index 1 of "1,10,100" is 10, giving "BW: 10 kHz".
        tqCalibration().setBandwidthIdx(1);
        reportBandwidths(QStringLiteral("1,10,100"));
        TQScanParamsIndicator indicator(&tqCalibration(), &tqScan(), &STQDeviceParams::instance(),
                                        _window.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QFETCH(QString, line);
        QCOMPARE(lineText(indicator), line + QStringLiteral(" Points: 500 BW: 10 kHz"));

        // A bandwidth index beyond the list leaves the value as it was; the range follows its slicer.
        tqCalibration().setBandwidthIdx(7);
        // Index 7 is past the three entries, so the bandwidth stays at 10 kHz while the points
        // follow the slicer to 200.
        range->setPoints(200, true);
        QCOMPARE(lineText(indicator), line + QStringLiteral(" Points: 200 BW: 10 kHz"));
        // Restores the shared index for later tests.
        tqCalibration().setBandwidthIdx(1);
    }

    // The mark is worked out when the line is made, and follows the delay's switch and value.
    void electricalDelayMark()
    {
        // The switch is on but the value is 0 from init, so the first indicator is built without
        // the mark.
        tqScan().setElDelayEnabled(true);
        TQScanParamsIndicator at_zero(&tqCalibration(), &tqScan(), &STQDeviceParams::instance(),
                                      _window.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QVERIFY(!lineText(at_zero).contains(QStringLiteral("ED")));
        tqScan().setElDelayValue(15);
        QVERIFY(lineText(at_zero).endsWith(QStringLiteral(" | ED")));

        // This one is built at 15 and shows the mark at once; switching off removes the separator
        // too.
        TQScanParamsIndicator at_15(&tqCalibration(), &tqScan(), &STQDeviceParams::instance(), _window.get());
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QVERIFY(lineText(at_15).endsWith(QStringLiteral(" | ED")));
        tqScan().setElDelayEnabled(false);
        QVERIFY(!lineText(at_15).contains(QStringLiteral("|")));
    }

    // Same and outside matches draw white and red, and inside draws blue, except Factory, which
    // stays white even outside.
    void calibrationLetters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("match");
        QTest::addColumn<ColourRuns>("runs");
        const QColor white(Qt::white);
        const QColor blue(137, 186, 232);
        const QColor red(Qt::red);
        QTest::newRow("factory, outside")
            << 0 << int(TScanRange::MATCH_OUTSIDE) << ColourRuns{{"Factory", white}};
        QTest::newRow("open only") << 1 << int(TScanRange::MATCH_SAME) << ColourRuns{{"O", white}};
        QTest::newRow("open and load, inside")
            << 5 << int(TScanRange::MATCH_INSIDE) << ColourRuns{{"OL", blue}};
        QTest::newRow("full, outside") << 7 << int(TScanRange::MATCH_OUTSIDE) << ColourRuns{{"SOL", red}};
        QTest::newRow("short and load, same")
            << 6 << int(TScanRange::MATCH_SAME) << ColourRuns{{"SL", white}};
    }

    void calibrationLetters()
    {
        QFETCH(int, type);
        QFETCH(int, match);
        TQCalibIndicator indicator(&tqCalibration(), &tqScan(), _window.get());
        ZData::TQ::CAL::TQCalibData* data = tqCalibration().getCalibData();
        // The type is kept and restored afterwards, because the calibration data is shared.
        const quint8 kept = data->getCalibrationType();
        data->setCalibrationType(quint8(type));
        // A scan of 1 to 3 GHz with 1000 points against the calibration's range.
        const quint64 start = match == TScanRange::MATCH_INSIDE ? 500000000 : 1000000000;
        const quint64 stop = match == TScanRange::MATCH_OUTSIDE ? 2000000000 : 3000000000;
        data->getRange().setRange(start, stop, 1000);
        data->getRange().updateMatchState(1e9, 3e9, 1000);
        // Confirms the range gives the intended match before the indicator is asked to redraw.
        QCOMPARE(int(data->getRange().getMatchState()), match);
        // The indicator redraws on this signal; the data changes alone are not checked.
        emit tqCalibration().signalUpdatedRangeMatches();
        QTEST(letterRuns(*indicator.textEdit()), "runs");
        data->setCalibrationType(kept);
    }

    // The line shows what the service holds: when the port closes the service clears its calibration and
    // the next range update shows "Factory" in white, without a tool tip; the instrument back with its
    // calibration, the letters return.
    void calibrationShowsWhatTheServiceHoldsAcrossALostLink_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<ColourRuns>("before");
        const QColor white(Qt::white);
        QTest::newRow("full") << 7 << ColourRuns{{"SOL", white}};
        QTest::newRow("open only") << 1 << ColourRuns{{"O", white}};
        QTest::newRow("factory") << 0 << ColourRuns{{"Factory", white}};
    }

    void calibrationShowsWhatTheServiceHoldsAcrossALostLink()
    {
        QFETCH(int, type);
        QFETCH(ColourRuns, before);
        TQCalibIndicator indicator(&tqCalibration(), &tqScan(), _window.get());
        // Sets the type over a range equal to the scan, so the match is the same one and the
        // letters draw white.
        const auto showType = [&] {
            ZData::TQ::CAL::TQCalibData* data = tqCalibration().getCalibData();
            data->setCalibrationType(quint8(type));
            data->getRange().setRange(1000000000, 3000000000, 1000);
            data->getRange().updateMatchState(1e9, 3e9, 1000);
            emit tqCalibration().signalUpdatedRangeMatches();
        };
        showType();
        QCOMPARE(letterRuns(*indicator.textEdit()), before);

        // Closing the port and then the link makes the service drop its calibration to type 0.
        emit ZData::DM::SerialPort::instance().signalClosing();
        emit ZData::MDevice::instance().signalLinkClosed();
        QCOMPARE(tqCalibration().getCalibData()->getCalibrationType(), quint8(0));
        // The indicator shows the cleared type only on the next range update.
        emit tqCalibration().signalUpdatedRangeMatches();
        QCOMPARE(letterRuns(*indicator.textEdit()), (ColourRuns{{"Factory", QColor(Qt::white)}}));
        QVERIFY(indicator.textEdit()->toolTip().isEmpty());

        // The instrument is back and its calibration restored.
        showType();
        // Restoring the type and finishing a calibration brings the letters back.
        emit tqCalibration().signalFinishedCalibration();
        QCOMPARE(letterRuns(*indicator.textEdit()), before);
        // Leaves the shared calibration at type 0.
        tqCalibration().getCalibData()->setCalibrationType(0);
    }

    // Built without its services the indicators log the checks under the reflectometer's member names.
    void missingServicesAreReported()
    {
        // LogCapture collects the warnings, so their count can be checked for each member name.
        LogCapture log;
        TQScanParamsIndicator params(nullptr, nullptr, nullptr, _window.get());
        TQProcessIndicator process(nullptr, nullptr, _window.get());
        TQCalibIndicator calib(nullptr, nullptr, _window.get());
        for (const char* member : {"(_tq_calib) != nullptr", "(_tq_ds) != nullptr", "(_tq_dp) != nullptr",
                                   "(_tq_ds_range) != nullptr"})
            QVERIFY2(log.count(QtWarningMsg, QString::fromLatin1(member)) > 0, member);
        // With no calibration at all, the letter line falls back to "Factory".
        QCOMPARE(calib.textEdit()->toPlainText(), QStringLiteral("Factory"));
    }
};

// The moc include is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestTQIndicators)
#include "tst_tqindicators.moc"
