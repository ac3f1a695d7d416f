// The tracking generator page on the real form with the spectrum services of the KMO preset. The
// instrument's options are handed to the device parameters service as its parser reads them, and the
// scan's iterations are driven through the data scan service's own signals.
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOGenerator.h"
#include "ui/forms/MainWindow.h"

#include "support/AnalyzerOptions.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using ZData::EDeviceClasses;
using ZData::EDeviceOptions;
using ZData::KMO::SKMOCalibration;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMODeviceParams;
using ZData::KMO::DS::KMOScanGenerator;

namespace {

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

KMOScanGenerator* generator()
{
    return scan().getScanGenerator();
}

bool itemEnabled(const QComboBox* combo, int row)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(combo->model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

} // namespace

class TestPCKMOGenerator : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    Controller::KMO::PCKMOGenerator* _page = nullptr;

    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

    QComboBox* modeCombo() const { return widget<QComboBox>("comb_kmo_gen_mode"); }
    QComboBox* outputCombo() const { return widget<QComboBox>("comb_kmo_gen_rfo"); }
    QPushButton* throughButton() const { return widget<QPushButton>("b_kmo_gen_do_through"); }
    QPushButton* removeButton() const { return widget<QPushButton>("b_kmo_gen_remove_through"); }

    static QColor buttonColor(const QPushButton* button) { return button->palette().color(QPalette::Button); }

    // The scan running: a rewind waits for the next iteration.
    static void runScan() { scan().setScanPause(false, false); }
    // The scan reaches its next iteration, as its loop announces it.
    static void nextIteration()
    {
        emit scan().signalPreparingNextIteration();
        if (scan().isPaused())
            emit scan().signalFinishedIteration();
    }

    // S21 shows the calibration buttons; taken at once while the scan is paused.
    void toS21()
    {
        scan().setScanPause(true, false);
        modeCombo()->setCurrentIndex(KMOScanGenerator::MODE_S21);
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_S21);
    }

    static void loadKMO() { ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO); }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(UIHarness::useDataDir(_data.path()));
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        UIHarness::loadDefault();
        const auto controllers =
            UI::UIConfig::PgControllersRepo::instance().getControllers(EDeviceClasses::KMO);
        for (Controller::Abstract::APgController* controller : controllers)
            if (auto* page = qobject_cast<Controller::KMO::PCKMOGenerator*>(controller))
                _page = page;
        QVERIFY(_page);
    }

    void init()
    {
        loadKMO();
        QVERIFY(_page->isLoaded());
        QVERIFY(generator());
        SKMODeviceParams::instance().clearData();
        TqsTest::giveAnalyzerOption(QStringLiteral("RFO=-20,-14,-10"), EDeviceOptions::RF_OUTPUT);
        scan().setScanPause(true, false);
        emit ZData::MDevice::instance().signalStartupFinished();
        _page->slotOpenTargetPage();
    }

    void cleanup() { UIHarness::loadDefault(); }

    // Above the output threshold only the -14 dBm output is allowed; the others are greyed out.
    void outputsFollowTheTarget()
    {
        QCOMPARE(outputCombo()->count(), 3);
        QCOMPARE(outputCombo()->itemText(0), QStringLiteral("-20 dBm"));
        QCOMPARE(outputCombo()->itemText(1), QStringLiteral("-14 dBm"));
        QCOMPARE(outputCombo()->itemText(2), QStringLiteral("-10 dBm"));
        generator()->setTargetFreq(ZCore::TFrequency(7000, 1000000));
        QVERIFY(!itemEnabled(outputCombo(), 0));
        QVERIFY(itemEnabled(outputCombo(), 1));
        QVERIFY(!itemEnabled(outputCombo(), 2));
        generator()->setTargetFreq(ZCore::TFrequency(1000, 1000000));
        for (int row = 0; row < 3; ++row)
            QVERIFY(itemEnabled(outputCombo(), row));
    }

    // Point enables the field and the output combo; a comma reads as the decimal point.
    void pointModeAndTargetField()
    {
        auto* field = widget<QLineEdit>("le_kmo_gen_target_freq");
        QVERIFY(!field->isEnabled());
        QVERIFY(!outputCombo()->isEnabled());
        modeCombo()->setCurrentIndex(KMOScanGenerator::MODE_POINT);
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_POINT);
        QVERIFY(modeCombo()->isEnabled());
        QVERIFY(field->isEnabled());
        QVERIFY(outputCombo()->isEnabled());
        QCOMPARE(widget<QStackedWidget>("sw_kmo_gen_options")->currentIndex(), 0);

        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("100,5"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(generator()->getTargetFreq().hz(), 100.5e6);

        // Return clamps to the generator's highest frequency first.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("99999"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(generator()->getTargetFreq().hz(), double(KMOScanGenerator::MAX_FREQ_HZ));

        outputCombo()->setCurrentIndex(2);
        QCOMPARE(generator()->getRFOIndex(), quint8(2));
    }

    // S21 while scanning waits for the next iteration with the mode combo disabled.
    void s21WaitsForTheIteration()
    {
        runScan();
        modeCombo()->setCurrentIndex(KMOScanGenerator::MODE_S21);
        QVERIFY(!modeCombo()->isEnabled());
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_OFF);
        nextIteration();
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_S21);
        QVERIFY(modeCombo()->isEnabled());
        QCOMPARE(widget<QStackedWidget>("sw_kmo_gen_options")->currentIndex(), 1);
    }

    // Through: both disabled, yellow at the next iteration; the end of the calibration gives the buttons
    // back in the colour of the state.
    void throughButtonStates()
    {
        const QColor neutral = _page->neutralButtonColor();
        QVERIFY(neutral.isValid());
        QCOMPARE(buttonColor(throughButton()), neutral);
        QVERIFY(!removeButton()->isEnabled());
        toS21();
        runScan();
        QTest::mouseClick(throughButton(), Qt::LeftButton);
        QVERIFY(!throughButton()->isEnabled());
        QVERIFY(!removeButton()->isEnabled());
        QCOMPARE(buttonColor(throughButton()), neutral);
        nextIteration();
        QCOMPARE(buttonColor(throughButton()), QColor(Qt::yellow));
        QVERIFY(!throughButton()->isEnabled());
        emit SKMOCalibration::instance().signalFinishedCalibration();
        QVERIFY(throughButton()->isEnabled());
        QCOMPARE(buttonColor(throughButton()),
                 SKMOCalibration::instance().isCalibrated() ? QColor(Qt::green) : neutral);
        QCOMPARE(removeButton()->isEnabled(), SKMOCalibration::instance().isCalibrated());
    }

    // A link lost while the Through step waits for the iteration gives the buttons back; a recording
    // already running goes on across the loss and the next start-up, yellow and locked until it ends.
    void linkLostDuringRecording_data()
    {
        QTest::addColumn<bool>("iteration_reached");
        QTest::newRow("waiting for the iteration") << false;
        QTest::newRow("recording") << true;
    }

    void linkLostDuringRecording()
    {
        QFETCH(bool, iteration_reached);
        toS21();
        runScan();
        QTest::mouseClick(throughButton(), Qt::LeftButton);
        if (iteration_reached)
            nextIteration();
        emit ZData::MDevice::instance().signalLinkClosed();
        QCOMPARE(SKMOCalibration::instance().isRecording(), iteration_reached);
        if (!iteration_reached) {
            QVERIFY(throughButton()->isEnabled());
            QVERIFY(!removeButton()->isEnabled());
            QCOMPARE(buttonColor(throughButton()), _page->neutralButtonColor());
            // A step cut short never completes later.
            nextIteration();
            QCOMPARE(buttonColor(throughButton()), _page->neutralButtonColor());
            QVERIFY(throughButton()->isEnabled());
            QVERIFY(!SKMOCalibration::instance().isRecording());
            return;
        }
        for (int startup = 0; startup < 2; ++startup) {
            QVERIFY(!throughButton()->isEnabled());
            QVERIFY(!removeButton()->isEnabled());
            QCOMPARE(buttonColor(throughButton()), QColor(Qt::yellow));
            emit ZData::MDevice::instance().signalStartupFinished();
        }
        // The end of the recording gives the page back; a sweep without levels stores nothing.
        emit scan().signalProcessedLastRangeSlice(ZData::KMO::EKMORangeNo::FIRST);
        QVERIFY(!SKMOCalibration::instance().isRecording());
        QVERIFY(throughButton()->isEnabled());
        QVERIFY(!removeButton()->isEnabled());
        QCOMPARE(buttonColor(throughButton()), _page->neutralButtonColor());
    }

    // An instrument without outputs hides the page and switches the generator off.
    void noOutputsHideThePage()
    {
        emit ZData::MDevice::instance().signalFinishedParsingDeviceParams();
        QVERIFY(!_page->menuButton()->isHidden());
        modeCombo()->setCurrentIndex(KMOScanGenerator::MODE_POINT);
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_POINT);
        SKMODeviceParams::instance().clearData();
        emit ZData::MDevice::instance().signalGotDeviceParam(EDeviceOptions::RF_OUTPUT);
        QCOMPARE(outputCombo()->count(), 0);
        emit ZData::MDevice::instance().signalFinishedParsingDeviceParams();
        QVERIFY(_page->menuButton()->isHidden());
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_OFF);
        QCOMPARE(modeCombo()->currentIndex(), 0);
    }

    // Away and back: the page's connections of the earlier load are gone; one announcement reaches the
    // new generator once. The options' parse announces the restored mode, then the page switches the
    // generator off once.
    void presetSwitchDeliversOnce()
    {
        UIHarness::loadDefault();
        loadKMO();
        QVERIFY(_page->isLoaded());
        modeCombo()->setCurrentIndex(KMOScanGenerator::MODE_POINT);
        QVERIFY(widget<QLineEdit>("le_kmo_gen_target_freq")->isEnabled());
        SKMODeviceParams::instance().clearData();
        QSignalSpy modes(generator(), &KMOScanGenerator::signalModeChanged);
        emit ZData::MDevice::instance().signalFinishedParsingDeviceParams();
        QCOMPARE(modes.count(), 2);
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_OFF);
        QVERIFY(!widget<QLineEdit>("le_kmo_gen_target_freq")->isEnabled());
    }
};

QTEST_MAIN(TestPCKMOGenerator)
#include "tst_pckmogenerator.moc"
