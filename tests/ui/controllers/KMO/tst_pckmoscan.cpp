// The spectrum scan page on the real form with the spectrum services of the KMO preset: the combos
// filled from the instrument's options, and a page without a selected spectrum view.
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

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using ZData::EDeviceClasses;
using ZData::EDeviceOptions;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMODeviceParams;

namespace {

void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

class TestPCKMOScan : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    Controller::KMO::PCKMOScan* _page = nullptr;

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
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        UIHarness::loadDefault();
        for (Controller::Abstract::APgController* controller :
             UI::UIConfig::PgControllersRepo::instance().getControllers(EDeviceClasses::KMO))
            if (auto* page = qobject_cast<Controller::KMO::PCKMOScan*>(controller))
                _page = page;
        QVERIFY(_page);
    }

    void init()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(_page->isLoaded());
        SKMODeviceParams::instance().clearData();
        _page->slotOpenTargetPage();
    }

    void cleanup()
    {
        loadLanguage(QStringLiteral("en"));
        UIHarness::loadDefault();
    }

    void rfInputItems_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("items_ru");
        QTest::newRow("one level, no ports")
            << "RFI=0" << QString() << false << QStringList() << QStringList();
        QTest::newRow("two levels") << "RFI=0,10" << QString() << true << QStringList{"0 dB", "+10 dB"}
                                    << QStringList{QStringLiteral("0 дБ"), QStringLiteral("+10 дБ")};
        QTest::newRow("negative level") << "RFI=-20,0" << QString() << true << QStringList{"-20 dB", "0 dB"}
                                        << QStringList{QStringLiteral("-20 дБ"), QStringLiteral("0 дБ")};
        QTest::newRow("one level, three ports")
            << "RFI=0"
            << "RFP=0,1,2" << true << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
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
        if (!ports.isEmpty())
            TqsTest::giveAnalyzerOption(ports, EDeviceOptions::RF_INPUT);
        QCOMPARE(combo->isVisible(), shown);
        QCOMPARE(label->isVisible(), shown);
        QCOMPARE(itemTexts(combo), items);
        QCOMPARE(combo->currentIndex(), -1);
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
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,300"), EDeviceOptions::BANDWIDTH);
        QCOMPARE(itemTexts(combo), (QStringList{"3 kHz", "300 kHz"}));
        SKMODeviceParams::instance().clearData();
        emit ZData::MDevice::instance().signalGotDeviceParam(EDeviceOptions::BANDWIDTH);
        QCOMPARE(combo->count(), 0);
    }

    // Without a spectrum view a choice changes nothing and the combo stays usable; a frequency commit is
    // dropped with the assertion.
    void withoutViewNothingIsWritten()
    {
        QVERIFY(!_page->selectedChartView());
        TqsTest::giveAnalyzerOption(QStringLiteral("BW=3,300"), EDeviceOptions::BANDWIDTH);
        const quint8 before =
            SKMODataScan::instance().getRangeSliced(ZData::KMO::EKMORangeNo::FIRST)->getBWIndex();
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        combo->setCurrentIndex(before == 0 ? 1 : 0);
        QVERIFY(combo->isEnabled());
        QCOMPARE(SKMODataScan::instance().getRangeSliced(ZData::KMO::EKMORangeNo::FIRST)->getBWIndex(),
                 before);

        LogCapture log;
        _page->slotParseScanRangeOptions(QStringLiteral("100"), EParseScanRangeOptions::START);
        QVERIFY(log.count(QStringLiteral("(_selected_chartview) != nullptr")) > 0);
    }

    // A selection that is not a spectrum view leaves the page without one.
    void foreignSelectionIsRefused()
    {
        LogCapture log;
        _page->slotSelectedNewChartView();
        QVERIFY(!_page->selectedChartView());
        QVERIFY(log.count(QStringLiteral("(chart_view) != nullptr")) > 0);
        QVERIFY(log.count(QStringLiteral(
                    ">> slotRangeUpdated(): _selected_chartview is null (probably destroyed)")) > 0);
    }
};

QTEST_MAIN(TestPCKMOScan)
#include "tst_pckmoscan.moc"
