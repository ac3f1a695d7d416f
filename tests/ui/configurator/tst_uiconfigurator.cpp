// The UI configurator on the real main window: preset switches in their step order with recording page
// controllers, the page index check, the preset lookup and the chart view repository.
#include "charts/BEX/ZBEXChartView.h"
#include "charts/NullImpl/ZNullChartView.h"
#include "charts/abstract/AChartView.h"
#include "charts/qftest/ZQFTChartView.h"
#include "ui/configurator/UIPreset.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/RecordingPgController.h"
#include "support/UIHarness.h"

#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

using Controller::Abstract::APgController;
using UI::UIConfigurator;
using UI::UIConfig::PFCharts;
using UI::UIConfig::PgControllersRepo;
using ZData::EDeviceClasses;

namespace {

using UIHarness::page;
using UIHarness::stack;

// The exact info text logged when the requested preset is already active; it is matched as a whole
// message.
const QString ALREADY_LOADED =
    QStringLiteral("UIConfigurator >> target UI preset's been already loaded, no changes needed");
// The warning logged when a class has no preset of its own and DEFAULT is served instead.
const QString NO_PRESET = QStringLiteral("UIConfigurator >> there's no known UI config preset for this "
                                         "device class, thus the default one'll be used");

// Prefixes each name with the step, e.g. steps("unload ", {"a","b"}) gives {"unload a","unload
// b"}.
QStringList steps(const QString& step, const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        out << step + name;
    return out;
}

// The shared controllers, which are loaded and unloaded with every preset after the class's own.
const QStringList SHARED{"device", "settings", "about"};

// True only when there is at least one view and every view's isLoaded() equals loaded; an empty
// list gives false, so a missing view list never passes.
bool allLoaded(const QVector<ZChart::Abstract::AChartView*>& views, bool loaded)
{
    for (const ZChart::Abstract::AChartView* view : views)
        if (view->isLoaded() != loaded)
            return false;
    return !views.isEmpty();
}

} // namespace

// The slots share one window, one journal and the configurator singleton, and they run in
// declaration order, so each slot starts from the preset the one before it left.
class TestUIConfigurator : public QObject {
    Q_OBJECT

private:
    // Every recording controller and the four configurator signals append their step names here.
    QStringList _journal;
    std::unique_ptr<MainWindow> _window;
    // Recording controllers by name, so the slots can check one controller's loaded state or menu
    // button.
    QMap<QString, RecordingPgController*> _controllers;

    // Creates a controller that writes to the shared journal and files it under name.
    RecordingPgController* make(MainWindow& window, QWidget* page, const char* tr_id, const QString& name)
    {
        auto* controller = new RecordingPgController(&window, page, QLatin1String(tr_id), name, &_journal);
        _controllers.insert(name, controller);
        return controller;
    }

    // Gives -1 when no child of the window has that object name, and otherwise the page's index in
    // the stack.
    int pageIndex(const QString& page_name) const
    {
        QWidget* page = _window->findChild<QWidget*>(page_name);
        return page ? stack(*_window)->indexOf(page) : -1;
    }

    // Clears the journal first, so the comparison sees only the steps of this one switch.
    void switchTo(EDeviceClasses device_class)
    {
        _journal.clear();
        UIConfigurator::instance().loadPreset(device_class);
    }

    // The expected journal of a switch: pre, then unload the old class's controllers and the
    // shared ones, then changing, then load the new class's and the shared ones, then changed and
    // post. From {} to {"hx-scan","hx-charts"} this starts pre, unload device, unload settings,
    // unload about, changing.
    static QStringList switchSteps(const QStringList& from, const QStringList& to)
    {
        return QStringList{"pre"} + steps("unload ", from) + steps("unload ", SHARED) +
               QStringList{"changing"} + steps("load ", to) + steps("load ", SHARED) +
               QStringList{"changed", "post"};
    }

private slots:
    // Registers recording controllers for TQ, HX, KMO and the shared pages from the build
    // callback. DEFAULT gets none.
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        _window = UIHarness::build([this](MainWindow& window) {
            PgControllersRepo& repo = PgControllersRepo::instance();
            // tq-scan is made to fail its connections, so that
            // failingControllerLeavesTheOthersLoaded can check that one failure spares the rest.
            RecordingPgController* failing =
                make(window, page(window, "p_tq_scan"), "wb_pmain_scan", "tq-scan");
            failing->setFailConnections(true);
            repo.registerControllers(
                EDeviceClasses::VNA_TQ,
                {failing, make(window, page(window, "p_tq_charts"), "wb_pmain_charts", "tq-charts")});
            repo.registerControllers(
                EDeviceClasses::VNA_HX,
                {make(window, page(window, "p_hx_scan"), "wb_pmain_scan", "hx-scan"),
                 make(window, page(window, "p_hx_charts"), "wb_pmain_charts", "hx-charts")});
            repo.registerControllers(
                EDeviceClasses::KMO,
                {make(window, page(window, "p_kmo_scan"), "wb_pmain_scan", "kmo-scan"),
                 make(window, page(window, "p_kmo_generator"), "wb_pmain_generator", "kmo-generator")});
            repo.registerSharedControllers(
                {make(window, page(window, "p_sh_device"), "wb_pmain_device", "device"),
                 make(window, page(window, "p_sh_settings"), "wb_pmain_settings", "settings"),
                 make(window, page(window, "p_sh_about"), "wb_pmain_about", "about")});
        });
        UIConfigurator& configurator = UIConfigurator::instance();
        // Returns a slot that appends the step's name; step points to a string literal, so it
        // outlives the connections.
        const auto note = [this](const char* step) {
            return [this, step] { _journal << QLatin1String(step); };
        };
        // The four configurator signals become the pre, changing, changed and post entries that
        // switchSteps expects.
        connect(&configurator, &UIConfigurator::signalPreChangingPreset, this, note("pre"));
        connect(&configurator, &UIConfigurator::signalChangingPreset, this, note("changing"));
        connect(&configurator, &UIConfigurator::signalChangedPreset, this, note("changed"));
        connect(&configurator, &UIConfigurator::signalPostChangedPreset, this, note("post"));
    }

    // Runs first: a page may be asked for before DEFAULT loads.
    void beforeFirstPreset()
    {
        // With no preset active, getLoadedPageIdx answers 0 and logs the failed check on
        // _active_device_class.
        LogCapture log;
        QCOMPARE(UIConfigurator::instance().getActivePreset(), nullptr);
        QCOMPARE(UIConfigurator::instance().getLoadedPageIdx(uint(pageIndex("p_sh_settings"))), 0u);
        QVERIFY(log.texts(QtWarningMsg)
                    .join('\n')
                    .contains("failed expression: _active_device_class != ZData::EDeviceClasses(-1)"));
    }

    void firstDefault()
    {
        _journal.clear();
        // The first DEFAULT load has no old preset to unload and no class controllers, and it logs
        // no changing step: only pre, the shared loads, changed and post.
        UIHarness::loadDefault();
        QCOMPARE(_journal, (QStringList{"pre"} + steps("load ", SHARED) + QStringList{"changed", "post"}));
        UI::UIPreset* active = UIConfigurator::instance().getActivePreset();
        QVERIFY(active);
        QCOMPARE(active->_device_class, EDeviceClasses::DEFAULT);
        QVERIFY(active->_controllers.isEmpty());
        // DEFAULT brings four chart views, and all of them are loaded.
        QCOMPARE(active->_chart_views.size(), 4);
        QVERIFY(allLoaded(active->_chart_views, true));
        for (const QString& name : SHARED) {
            QVERIFY(_controllers.value(name)->isLoaded());
            QVERIFY(!_controllers.value(name)->menuButton()->isHidden());
        }
        // A class page's menu button stays hidden while DEFAULT is active.
        QVERIFY(_controllers.value("hx-scan")->menuButton()->isHidden());
    }

    // Only the default class's views exist before another preset loads; a class's first load takes its own.
    void chartViewsComeWithTheirPreset()
    {
        UIConfigurator& configurator = UIConfigurator::instance();
        // Presets that have never been loaded hold no chart views yet.
        for (EDeviceClasses device_class : {EDeviceClasses::VNA_QF_TEST, EDeviceClasses::BEX})
            QVERIFY(configurator.presetFor(device_class)->_chart_views.isEmpty());

        switchTo(EDeviceClasses::BEX);
        const UI::UIPreset* active = configurator.getActivePreset();
        QCOMPARE(active->_device_class, EDeviceClasses::BEX);
        QCOMPARE(active->_chart_views, PFCharts::instance().getChartViews(EDeviceClasses::BEX, 4));
        QCOMPARE(active->_chart_views.size(), 4);
        QVERIFY(qobject_cast<ZChart::BEX::ZBEXChartView*>(active->_chart_views.first()));
        QVERIFY(allLoaded(active->_chart_views, true));
        // The window shows exactly the active preset's views.
        QCOMPARE(_window->getChartViews().toVector(), active->_chart_views);
        QVERIFY(configurator.presetFor(EDeviceClasses::VNA_QF_TEST)->_chart_views.isEmpty());

        switchTo(EDeviceClasses::DEFAULT);
        // active still points to the BEX preset, whose views are now unloaded.
        QVERIFY(allLoaded(active->_chart_views, false));
        QCOMPARE(configurator.getActivePreset()->_device_class, EDeviceClasses::DEFAULT);
    }

    void sameClassAgain_data()
    {
        QTest::addColumn<EDeviceClasses>("asked");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("DEFAULT again") << EDeviceClasses::DEFAULT << false;
        // Class 7 has no preset, so DEFAULT is served, and DEFAULT is already active.
        QTest::newRow("class 7 falls back to DEFAULT") << EDeviceClasses(7) << true;
    }

    void sameClassAgain()
    {
        QFETCH(EDeviceClasses, asked);
        QFETCH(bool, unknown);
        LogCapture log;
        switchTo(asked);
        // An already active preset emits only pre and post: nothing is unloaded or loaded.
        QCOMPARE(_journal, (QStringList{"pre", "post"}));
        const QStringList warnings = log.texts(QtWarningMsg);
        QCOMPARE(warnings.contains(NO_PRESET), unknown);
        QVERIFY(log.texts(QtInfoMsg).contains(ALREADY_LOADED));
        if (unknown)
            QVERIFY(log.texts().indexOf(NO_PRESET) < log.texts().indexOf(ALREADY_LOADED));
        QCOMPARE(UIConfigurator::instance().getActivePreset()->_device_class, EDeviceClasses::DEFAULT);
    }

    void hxKmoHxKeepsItsObjects()
    {
        const PFCharts& charts = PFCharts::instance();
        // Fetched before any switch, so that the comparisons after the switches check object
        // identity.
        const QVector<ZChart::Abstract::AChartView*> default_views =
            charts.getChartViews(EDeviceClasses::DEFAULT, 4);
        const QVector<ZChart::Abstract::AChartView*> hx_views =
            charts.getChartViews(EDeviceClasses::VNA_HX, 4);
        const QVector<ZChart::Abstract::AChartView*> kmo_views = charts.getChartViews(EDeviceClasses::KMO, 4);
        const QList<APgController*> hx_controllers =
            PgControllersRepo::instance().getControllers(EDeviceClasses::VNA_HX);

        switchTo(EDeviceClasses::VNA_HX);
        // Coming from DEFAULT there are no class controllers to unload, only the shared ones.
        QCOMPARE(_journal, (switchSteps({}, {"hx-scan", "hx-charts"})));
        QVERIFY(allLoaded(default_views, false));
        QVERIFY(allLoaded(hx_views, true));

        switchTo(EDeviceClasses::KMO);
        QCOMPARE(_journal, (switchSteps({"hx-scan", "hx-charts"}, {"kmo-scan", "kmo-generator"})));
        QVERIFY(allLoaded(hx_views, false));
        QVERIFY(allLoaded(kmo_views, true));
        QVERIFY(!_controllers.value("hx-scan")->isLoaded());
        QVERIFY(_controllers.value("hx-scan")->menuButton()->isHidden());

        switchTo(EDeviceClasses::VNA_HX);
        QCOMPARE(_journal, (switchSteps({"kmo-scan", "kmo-generator"}, {"hx-scan", "hx-charts"})));
        const UI::UIPreset* active = UIConfigurator::instance().getActivePreset();
        // Returning to HX reuses the same view and controller objects as the first HX load.
        QCOMPARE(active->_chart_views, hx_views);
        QCOMPARE(active->_controllers, hx_controllers);
        QCOMPARE(charts.getChartViews(EDeviceClasses::VNA_HX, 4), hx_views);
        QVERIFY(allLoaded(hx_views, true));
        QVERIFY(allLoaded(kmo_views, false));
        QVERIFY(_controllers.value("hx-scan")->isLoaded());
    }

    void failingControllerLeavesTheOthersLoaded()
    {
        LogCapture log;
        switchTo(EDeviceClasses::VNA_TQ);
        // The failing tq-scan does not shorten the switch: every step still appears, in order.
        QCOMPARE(_journal, (switchSteps({"hx-scan", "hx-charts"}, {"tq-scan", "tq-charts"})));
        const QString warnings = log.texts(QtWarningMsg).join('\n');
        // The failed load is reported as a warning that quotes the failed expression.
        QVERIFY(warnings.contains("failed expression: controller->load()"));
        QVERIFY(log.texts(QtWarningMsg).contains("APgController >> failed to load connections"));
        QVERIFY(!_controllers.value("tq-scan")->isLoaded());
        QVERIFY(_controllers.value("tq-charts")->isLoaded());
        for (const QString& name : SHARED)
            QVERIFY(_controllers.value(name)->isLoaded());
        // post still comes last, so listeners see the switch finish despite the failure.
        QCOMPARE(_journal.last(), QStringLiteral("post"));
        // Back to DEFAULT, so the next slot starts from the usual state.
        switchTo(EDeviceClasses::DEFAULT);
    }

    void loadedPageIdx_data()
    {
        QTest::addColumn<EDeviceClasses>("active");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("owned");
        QTest::newRow("HX scan under HX") << EDeviceClasses::VNA_HX << QStringLiteral("p_hx_scan") << true;
        QTest::newRow("HX scan under KMO") << EDeviceClasses::KMO << QStringLiteral("p_hx_scan") << false;
        QTest::newRow("KMO generator under KMO")
            << EDeviceClasses::KMO << QStringLiteral("p_kmo_generator") << true;
        QTest::newRow("KMO generator under DEFAULT")
            << EDeviceClasses::DEFAULT << QStringLiteral("p_kmo_generator") << false;
        // p_hx_traces has no registered controller here, so it answers 0 even under HX.
        QTest::newRow("page without controller")
            << EDeviceClasses::VNA_HX << QStringLiteral("p_hx_traces") << false;
        // A shared page belongs to every class, so settings answers its own index under each of
        // them.
        for (EDeviceClasses device_class :
             {EDeviceClasses::DEFAULT, EDeviceClasses::VNA_HX, EDeviceClasses::KMO, EDeviceClasses::VNA_TQ})
            QTest::newRow(qPrintable("settings under " + EnumPrinter::toString(device_class)))
                << device_class << QStringLiteral("p_sh_settings") << true;
    }

    void loadedPageIdx()
    {
        QFETCH(EDeviceClasses, active);
        QFETCH(QString, page);
        QFETCH(bool, owned);
        UIConfigurator::instance().loadPreset(active);
        const int index = pageIndex(page);
        // Index 0 is the fallback answer, so only pages above 0 can tell an owned page from a
        // refused one.
        QVERIFY(index > 0);
        // An owned page gives back its own index; any other page gives 0.
        QCOMPARE(UIConfigurator::instance().getLoadedPageIdx(uint(index)), owned ? uint(index) : 0u);
        // The window follows the configurator's answer.
        _window->openMenuPage(index);
        QCOMPARE(_window->getMenuPageIdx(), owned ? index : 0);
        // Reset to page 0 so the next row starts from there.
        _window->openMenuPage(0);
    }

    void presetFor_data()
    {
        QTest::addColumn<EDeviceClasses>("asked");
        QTest::addColumn<EDeviceClasses>("served");
        // Default arrangement index and arrangement count; the counts equal the ChartsRepo set
        // sizes (12 for TQ and HX, 11 for KMO, 1 otherwise).
        QTest::addColumn<uint>("default_arrange");
        QTest::addColumn<int>("arranges");
        QTest::newRow("DEFAULT") << EDeviceClasses::DEFAULT << EDeviceClasses::DEFAULT << 0u << 1;
        QTest::newRow("TQ") << EDeviceClasses::VNA_TQ << EDeviceClasses::VNA_TQ << 1u << 12;
        QTest::newRow("HX") << EDeviceClasses::VNA_HX << EDeviceClasses::VNA_HX << 1u << 12;
        QTest::newRow("QF test") << EDeviceClasses::VNA_QF_TEST << EDeviceClasses::VNA_QF_TEST << 0u << 1;
        QTest::newRow("KMO") << EDeviceClasses::KMO << EDeviceClasses::KMO << 0u << 11;
        QTest::newRow("BEX") << EDeviceClasses::BEX << EDeviceClasses::BEX << 0u << 1;
        // Class 9 is served the DEFAULT preset, with its arrangement data.
        QTest::newRow("class 9") << EDeviceClasses(9) << EDeviceClasses::DEFAULT << 0u << 1;
    }

    void presetFor()
    {
        QFETCH(EDeviceClasses, asked);
        QFETCH(EDeviceClasses, served);
        QFETCH(uint, default_arrange);
        QFETCH(int, arranges);
        UI::UIPreset* preset = UIConfigurator::instance().presetFor(asked);
        QVERIFY(preset);
        QCOMPARE(preset->_device_class, served);
        QCOMPARE(preset->_default_arrange_idx, default_arrange);
        QCOMPARE(preset->_chart_arranges.size(), arranges);
        // Fills _chart_views with the four views PFCharts holds for the served class, and the next
        // line checks them.
        preset->takeChartViews();
        QCOMPARE(preset->_chart_views, PFCharts::instance().getChartViews(served, 4));
        QCOMPARE(preset->_controllers, PgControllersRepo::instance().getControllers(served));
    }

    void chartViews_data()
    {
        QTest::addColumn<EDeviceClasses>("device_class");
        QTest::addColumn<QString>("view_class");
        QTest::newRow("DEFAULT") << EDeviceClasses::DEFAULT
                                 << QStringLiteral("ZChart::NullImpl::ZNullChartView");
        QTest::newRow("TQ") << EDeviceClasses::VNA_TQ << QStringLiteral("ZChart::TQ::ZTQChartView");
        QTest::newRow("HX") << EDeviceClasses::VNA_HX << QStringLiteral("ZChart::HX::ZHXChartView");
        QTest::newRow("QF test") << EDeviceClasses::VNA_QF_TEST
                                 << QStringLiteral("ZChart::QFT::ZQFTChartView");
        QTest::newRow("KMO") << EDeviceClasses::KMO << QStringLiteral("ZChart::KMO::ZKMOChartView");
        QTest::newRow("BEX") << EDeviceClasses::BEX << QStringLiteral("ZChart::BEX::ZBEXChartView");
    }

    void chartViews()
    {
        QFETCH(EDeviceClasses, device_class);
        QFETCH(QString, view_class);
        const PFCharts& charts = PFCharts::instance();
        const QVector<ZChart::Abstract::AChartView*> views = charts.getChartViews(device_class, 4);
        QCOMPARE(views.size(), 4);
        // Four distinct objects: a set built from the vector keeps all four.
        QCOMPARE(QSet<ZChart::Abstract::AChartView*>(views.begin(), views.end()).size(), 4);
        for (int i = 0; i < views.size(); ++i) {
            QCOMPARE(QString::fromLatin1(views.at(i)->metaObject()->className()), view_class);
            // View i carries arrangement index i.
            QCOMPARE(views.at(i)->getChartArrange(), qint32(i));
        }
        // The count is clamped to 1..4: 0 and -3 both give views.mid(0,1), 2 gives two, and 9
        // gives all four.
        QCOMPARE(charts.getChartViews(device_class, 0), views.mid(0, 1));
        QCOMPARE(charts.getChartViews(device_class, -3), views.mid(0, 1));
        QCOMPARE(charts.getChartViews(device_class, 2), views.mid(0, 2));
        QCOMPARE(charts.getChartViews(device_class, 9), views);
    }

    void chartViewsOfUnknownClass()
    {
        // An unknown class gets an empty vector, not DEFAULT's views.
        QVERIFY(PFCharts::instance().getChartViews(EDeviceClasses(9), 4).isEmpty());
    }

    void controllersOfClasses()
    {
        PgControllersRepo& repo = PgControllersRepo::instance();
        // DEFAULT and unknown classes have no class controllers; only the shared ones apply to
        // them.
        QVERIFY(repo.getControllers(EDeviceClasses::DEFAULT).isEmpty());
        QVERIFY(repo.getControllers(EDeviceClasses(9)).isEmpty());
        const QList<APgController*> kmo = repo.getControllers(EDeviceClasses::KMO);
        QCOMPARE(kmo.size(), 2);
        // A controller's pageIdx is its page's index in the stack.
        QCOMPARE(kmo.at(1)->pageIdx(), pageIndex("p_kmo_generator"));
        const QList<APgController*> shared = repo.getSharedControllers();
        QCOMPARE(shared.size(), 3);
        QCOMPARE(shared.at(0)->pageIdx(), pageIndex("p_sh_device"));
        QCOMPARE(shared.at(2)->pageIdx(), pageIndex("p_sh_about"));
    }
};

QTEST_MAIN(TestUIConfigurator)
#include "tst_uiconfigurator.moc"
