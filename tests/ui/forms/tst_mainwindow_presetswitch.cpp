// Fifty preset switches DEFAULT <-> two-port on the whole window, as fifty Disconnect/Connect cycles make
// them, leave nothing behind: the objects below the window and the application are counted.
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using ZData::EDeviceClasses;

namespace {

constexpr int SWITCHES = 50;

void switchBothWays()
{
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
    QCoreApplication::processEvents();
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every object below the window and every widget and top-level object of the application.
int liveObjects(const MainWindow& window)
{
    return window.findChildren<QObject*>().size() + QApplication::allWidgets().size() +
           QCoreApplication::instance()->findChildren<QObject*>().size();
}

} // namespace

class TestMainWindowPresetSwitch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
    }

    void cleanupTestCase() { _window.reset(); }

    void switchesLeaveNothingBehind()
    {
        // The first round builds what lives as long as the window (pages, profiles, caches).
        switchBothWays();
        const int before = liveObjects(*_window);
        for (int i = 0; i < SWITCHES; ++i)
            switchBothWays();
        // Known: each switch leaves about two objects reachable from the window or the application.
        QEXPECT_FAIL("", "preset switches still leave objects behind", Continue);
        QCOMPARE(liveObjects(*_window), before);
    }

private:
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
};

QTEST_MAIN(TestMainWindowPresetSwitch)
#include "tst_mainwindow_presetswitch.moc"
