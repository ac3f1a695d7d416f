// The start-up's roster of page controllers: a class's pages are built, and its controllers prepared, only
// when the class's preset first loads or one of its pages is shown, with the menu and the pages as the
// start-up that prepared everything at once left them.
#include "core/configurator/AppConfigurator.h"
#include "ui/configurator/ChartsRepo.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Controller::Abstract::APgController;
using UI::UIConfig::PgControllersRepo;
using ZData::EDeviceClasses;

namespace {

const QList<EDeviceClasses> CLASSES{EDeviceClasses::VNA_TQ, EDeviceClasses::VNA_HX,
                                    EDeviceClasses::VNA_QF_TEST, EDeviceClasses::KMO, EDeviceClasses::BEX};

} // namespace

class TestPgControllersRepo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // The page the stack showed when the roster was made.
    QWidget* _shown_at_start = nullptr;

    Ui::MainWindow* ui() const { return _window->getUi(); }
    QStackedWidget* pages() const { return ui()->nav_bar_menu; }

    // Built class pages among all class controllers' pages.
    QStringList builtClassPages() const
    {
        QStringList built;
        for (EDeviceClasses device_class : CLASSES)
            for (APgController* controller :
                 PgControllersRepo::instance().registeredControllers(device_class))
                if (ui()->isPageBuilt(controller->targetPage()))
                    built << controller->targetPage()->objectName();
        return built;
    }

    // The menu's buttons in the order the menu list lays them out.
    QList<QWidget*> menuOrder() const
    {
        QList<QWidget*> order;
        QLayout* menu = ui()->sa_p_menu_main->layout();
        for (int i = 0; i < menu->count(); ++i)
            if (QWidget* widget = menu->itemAt(i)->widget())
                order << widget;
        return order;
    }

    // A prepared controller has its header row on its page and its button in the menu.
    static bool isPrepared(const APgController* controller)
    {
        return controller->headerLabel()->parentWidget() == controller->targetPage() &&
               controller->menuButton()->parentWidget() != nullptr &&
               controller->menuButton()->parentWidget()->objectName() == QLatin1String("sa_p_menu_main");
    }

    APgController* controllerOf(EDeviceClasses device_class, const char* page_name) const
    {
        for (APgController* controller : PgControllersRepo::instance().registeredControllers(device_class))
            if (controller->targetPage()->objectName() == QLatin1String(page_name))
                return controller;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(UIHarness::useDataDir(_data.path()));
        _window = UIHarness::build([this](MainWindow& window) {
            PgControllersRepo::instance().populateLists(&window);
            _shown_at_start = window.getUi()->nav_bar_menu->currentWidget();
        });
        UIHarness::loadDefault();
    }

    void cleanupTestCase() { _window.reset(); }

    // Before any instrument only the page the stack shows (the form's page 13) is built among the class
    // pages, with its controller prepared; the shared pages are built and prepared.
    void startUpBuildsTheShownClassPageOnly()
    {
        QCOMPARE(_shown_at_start, ui()->p_hx_markers);
        QCOMPARE(builtClassPages(), QStringList{QStringLiteral("p_hx_markers")});
        QVERIFY(isPrepared(controllerOf(EDeviceClasses::VNA_HX, "p_hx_markers")));
        QVERIFY(!isPrepared(controllerOf(EDeviceClasses::VNA_HX, "p_hx_scan")));
        QVERIFY(!ui()->p_hx_scan->layout());
        for (APgController* shared : PgControllersRepo::instance().getSharedControllers())
            QVERIFY(isPrepared(shared));
        // The prepared class page's button comes before the shared pages' ones, as in the full roster.
        const QList<QWidget*> menu = menuOrder();
        QCOMPARE(menu.size(), 4);
        QCOMPARE(menu.first(), controllerOf(EDeviceClasses::VNA_HX, "p_hx_markers")->menuButton());
    }

    // A class page the stack is turned to is built with its controller prepared, and no other page with it.
    void shownPageIsBuilt()
    {
        APgController* calib = controllerOf(EDeviceClasses::VNA_TQ, "p_tq_calibration");
        QVERIFY(calib);
        QSignalSpy turned(pages(), &QStackedWidget::currentChanged);
        pages()->setCurrentWidget(ui()->p_tq_calibration);
        // Built while the stack turns to it, and still the page it shows.
        QCOMPARE(pages()->currentWidget(), ui()->p_tq_calibration);
        QCOMPARE(turned.count(), 1);
        QVERIFY(isPrepared(calib));
        QVERIFY(ui()->b_tq_calib_do_open);
        QVERIFY(ui()->isPageBuilt(ui()->p_tq_calibration));
        QVERIFY(!ui()->isPageBuilt(ui()->p_tq_scan));
        pages()->setCurrentIndex(0);
    }

    // Loading a class's preset builds all of its pages and no other class's.
    void presetLoadBuildsOnlyItsClass()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QStringList kmo;
        for (APgController* controller :
             PgControllersRepo::instance().registeredControllers(EDeviceClasses::KMO))
            kmo << controller->targetPage()->objectName();
        QStringList expected{QStringLiteral("p_hx_markers"), QStringLiteral("p_tq_calibration")};
        expected << kmo;
        QStringList built = builtClassPages();
        built.sort();
        expected.sort();
        QCOMPARE(built, expected);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Every class's first preset load prepares its pages and loads its controllers on them; a charts page
    // lists its class's arrangements once, however often the class comes back.
    void everyClassLoadsOnPreparedPages_data()
    {
        QTest::addColumn<int>("device_class");
        QTest::addColumn<QString>("arrangements");
        QTest::newRow("TQ") << int(EDeviceClasses::VNA_TQ) << QStringLiteral("comb_tq_plots_arrangement");
        QTest::newRow("HX") << int(EDeviceClasses::VNA_HX) << QStringLiteral("comb_hx_plots_arrangement");
        QTest::newRow("QF test") << int(EDeviceClasses::VNA_QF_TEST) << QString();
        QTest::newRow("KMO") << int(EDeviceClasses::KMO) << QStringLiteral("comb_kmo_plots_arrangement_");
        QTest::newRow("BEX") << int(EDeviceClasses::BEX) << QString();
    }

    void everyClassLoadsOnPreparedPages()
    {
        QFETCH(int, device_class);
        QFETCH(QString, arrangements);
        const auto cls = EDeviceClasses(device_class);
        const UI::UIConfig::ChartsRepo& charts = UI::UIConfig::ChartsRepo::instance();
        for (int round = 0; round < 2; ++round) {
            ZCore::AppConfigurator::instance().loadPreset(cls);
            for (APgController* controller : PgControllersRepo::instance().registeredControllers(cls)) {
                const QString page = controller->targetPage()->objectName();
                QVERIFY2(isPrepared(controller), qPrintable(page));
                QVERIFY2(controller->isLoaded(), qPrintable(page));
                QCOMPARE(controller->targetPage()->findChildren<QLabel*>().count(controller->headerLabel()),
                         1);
            }
            if (!arrangements.isEmpty()) {
                auto* combo = _window->findChild<QComboBox*>(arrangements);
                QVERIFY(combo);
                QCOMPARE(combo->count(), charts.getArrangements(charts.getArrangementSetId(cls)).size());
            }
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        }
    }

    // Whatever order the classes are prepared in, the menu lists the buttons in the roster's order: the
    // classes' pages (TQ, HX, QF test, KMO, BEX) and then the shared ones.
    void menuKeepsTheRosterOrder()
    {
        QList<QWidget*> expected;
        for (EDeviceClasses device_class : CLASSES)
            for (APgController* controller : PgControllersRepo::instance().getControllers(device_class))
                expected << controller->menuButton();
        for (APgController* shared : PgControllersRepo::instance().getSharedControllers())
            expected << shared->menuButton();
        QCOMPARE(builtClassPages().size(), 17);
        QCOMPARE(menuOrder(), expected);
    }
};

QTEST_MAIN(TestPgControllersRepo)
#include "tst_pgcontrollersrepo.moc"
