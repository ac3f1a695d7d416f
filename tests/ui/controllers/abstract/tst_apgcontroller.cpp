// The page controller base on the real main window: header row and menu button, load/unload cycle,
// retranslation, page navigation and the one-shot initialisation.
#include "core/managers/MLocalization.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/RecordingPgController.h"
#include "support/UIHarness.h"
#include "ui/forms/MainWindowUi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using UI::UIConfigurator;
using UI::UIConfig::PgControllersRepo;
using ZData::EDeviceClasses;

namespace {

using UIHarness::page;
using UIHarness::stack;

// The exact warning APgController logs when load is called on a controller that is already loaded;
// loadTwiceAndUnloadTwice looks for this text among the captured warnings.
const QString ALREADY_LOADED =
    QStringLiteral("APgController >> trying to load connections, but connections had been already loaded");

// Switches the application's translation through the localization singleton, from a language code
// resolved to its translation file; cleanup uses it to return to English after
// languageChangeRetitlesLoadedPages.
void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

class TestAPgController : public QObject {
    Q_OBJECT

private:
    // Declared before _window so that it is destroyed after it, since members go in reverse order;
    // the recording controllers keep writing to it while the window is torn down.
    QStringList _journal; // outlives the window: its teardown unloads the recording controllers
    // Built once in initTestCase and shared by every test; cleanup brings it back to English, the
    // VNA_HX preset and menu page 0 after each one.
    std::unique_ptr<MainWindow> _window;
    RecordingPgController* _scan = nullptr;     // HX, p_hx_traces (p_hx_scan has its real controller)
    RecordingPgController* _charts = nullptr;   // HX, p_hx_charts
    RecordingPgController* _kmo = nullptr;      // KMO, p_kmo_scan
    RecordingPgController* _settings = nullptr; // shared, p_sh_settings
    // headerRowAboveContent checks that this widget ends up in row 1 of the page's grid, below the
    // header row the controller inserted.
    QWidget* _scan_content = nullptr;           // what p_hx_traces held before its header row was added

    // The main menu's layout, where the controllers put their menu buttons; its last item is a
    // spacer.
    QLayout* menuList() const { return page(*_window, "sa_p_menu_main")->layout(); }

private slots:
    // The box presenter is installed before the window is built, so that no message box from the
    // window or the controllers is shown for real.
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        // The callback runs while the window is being built, so the four controllers and their
        // registration exist before the first preset is loaded.
        _window = UIHarness::build([this](MainWindow& window) {
            // The page is built and its first layout item is taken before any controller exists;
            // the controller then inserts its header row above this content.
            window.buildPage(page(window, "p_hx_traces"));
            QLayoutItem* content = page(window, "p_hx_traces")->layout()->itemAt(0);
            // A page with no first item leaves the pointer null, and headerRowAboveContent fails
            // on it.
            _scan_content = content ? content->widget() : nullptr;
            // Each controller gets the window, its page, the object name of its menu button, a tag
            // for the journal and the journal it writes to.
            _scan = new RecordingPgController(&window, page(window, "p_hx_traces"),
                                              QStringLiteral("wb_pmain_scan"), "scan", &_journal);
            _charts = new RecordingPgController(&window, page(window, "p_hx_charts"), "wb_pmain_charts",
                                                "charts", &_journal);
            // The KMO controller is given the same button name as _scan, so both are titled Scan;
            // languageChangeRetitlesLoadedPages expects one translated text for the two.
            _kmo = new RecordingPgController(&window, page(window, "p_kmo_scan"), "wb_pmain_scan", "kmo",
                                             &_journal);
            _settings = new RecordingPgController(&window, page(window, "p_sh_settings"), "wb_pmain_settings",
                                                  "settings", &_journal);
            // Controllers are registered per device class, and a preset loads only its class's
            // controllers; the shared settings controller stays loaded under DEFAULT as well.
            PgControllersRepo& repo = PgControllersRepo::instance();
            repo.registerControllers(EDeviceClasses::VNA_HX, {_scan, _charts});
            repo.registerControllers(EDeviceClasses::KMO, {_kmo});
            repo.registerSharedControllers({_settings});
        });
        UIHarness::loadDefault();
    }

    // Every test may switch the language, the preset or the shown page; this puts all three back,
    // so _scan and _charts are loaded, _kmo is not, and the menu is on screen.
    void cleanup()
    {
        loadLanguage(QStringLiteral("en"));
        UIConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        _window->openMenuPage(0);
    }

    void headerRowAboveContent()
    {
        QVERIFY(_scan_content);
        // The page layout is a grid: row 0 holds the header row and row 1 the page's original
        // content.
        auto* grid = qobject_cast<QGridLayout*>(page(*_window, "p_hx_traces")->layout());
        QVERIFY(grid);
        auto* header = qobject_cast<QHBoxLayout*>(grid->itemAtPosition(0, 0)->layout());
        QVERIFY(header);
        // Exactly two items, the title label first and the back button second.
        QCOMPARE(header->count(), 2);
        QCOMPARE(header->itemAt(0)->widget(), _scan->headerLabel());
        QCOMPARE(header->itemAt(1)->widget(), _scan->backButton());
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), _scan_content);
        QCOMPARE(_scan->headerLabel()->text(), QStringLiteral("Scan"));
        QVERIFY(!_scan->backButton()->icon().isNull());
        // pageIdx is the page's index in the main window's stacked widget, the value openMenuPage
        // and getMenuPageIdx work with.
        QCOMPARE(_scan->pageIdx(), stack(*_window)->indexOf(page(*_window, "p_hx_traces")));
    }

    void menuButtonsInOrderAboveSpacer()
    {
        QLayout* list = menuList();
        const int n = list->count();
        // At least the four controller buttons plus the closing spacer.
        QVERIFY(n >= 5);
        // The spacer is the last item, and the buttons sit just above it in registration order:
        // the HX controllers, then KMO, then the shared ones.
        QVERIFY(list->itemAt(n - 1)->spacerItem());
        const QList<QPushButton*> expected{_scan->menuButton(), _charts->menuButton(), _kmo->menuButton(),
                                           _settings->menuButton()};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(list->itemAt(n - 1 - expected.size() + i)->widget(), expected.at(i));
        QCOMPARE(_scan->menuButton()->text(), QStringLiteral("Scan"));
    }

    // DEFAULT unloads the class controllers and hides their buttons while the shared button stays
    // shown; VNA_HX then loads _scan but leaves _kmo hidden.
    void menuButtonHiddenUntilLoaded()
    {
        UIConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(_scan->menuButton()->isHidden());
        QVERIFY(!_settings->menuButton()->isHidden());
        UIConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        QVERIFY(!_scan->menuButton()->isHidden());
        QVERIFY(_kmo->menuButton()->isHidden());
    }

    void loadTwiceAndUnloadTwice()
    {
        QVERIFY(_scan->isLoaded());
        // Kept so the check after the second load can show that a load of a loaded controller does
        // not retranslate it.
        const int retranslations = _scan->retranslations;
        {
            LogCapture log;
            // The repeated load still returns true; only the warning tells it apart.
            QVERIFY(_scan->load());
            QVERIFY(log.texts(QtWarningMsg).contains(ALREADY_LOADED));
        }
        QCOMPARE(_scan->retranslations, retranslations);

        const int unload_runs = _scan->unload_connection_runs;
        QVERIFY(_scan->unload());
        QVERIFY(_scan->unload());
        // Each unload runs the controller's connection teardown again, even when the controller is
        // already unloaded, so two calls add 2, and both return true.
        QCOMPARE(_scan->unload_connection_runs, unload_runs + 2);
        QVERIFY(!_scan->isLoaded());
        // An unloaded controller blocks its own signals and hides its menu button; the next load
        // unblocks them and retranslates once.
        QVERIFY(_scan->signalsBlocked());
        QVERIFY(_scan->menuButton()->isHidden());

        QVERIFY(_scan->load());
        QVERIFY(!_scan->signalsBlocked());
        QCOMPARE(_scan->retranslations, retranslations + 1);
    }

    void languageChangeRetitlesLoadedPages()
    {
        // After cleanup's VNA_HX preset _kmo is unloaded, so its title is still the English one
        // from an earlier load.
        const QString english = _kmo->headerLabel()->text();
        loadLanguage(QStringLiteral("ru"));
        const QString russian = QStringLiteral("Сканирование");
        QCOMPARE(_scan->headerLabel()->text(), russian);
        QCOMPARE(_scan->menuButton()->text(), russian);
        // Unloaded: only its next load retitles it.
        QCOMPARE(_kmo->headerLabel()->text(), english);
        QCOMPARE(_kmo->menuButton()->text(), english);
        // Loading the KMO preset loads _kmo, and its load retranslates it into the current
        // language.
        UIConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QCOMPARE(_kmo->headerLabel()->text(), russian);
        QCOMPARE(_kmo->menuButton()->text(), russian);
    }

    void buttonsNavigate()
    {
        _window->show();
        QTest::mouseClick(_scan->menuButton(), Qt::LeftButton);
        // The menu button opens the controller's own page; the back button returns to menu page 0.
        QCOMPARE(_window->getMenuPageIdx(), _scan->pageIdx());
        QTest::mouseClick(_scan->backButton(), Qt::LeftButton);
        QCOMPARE(_window->getMenuPageIdx(), 0);
        // An unloaded controller's buttons lead nowhere.
        _window->openMenuPage(_kmo->pageIdx());
        // openMenuPage with the index of an unloaded controller's page is refused and the menu
        // stays shown.
        QCOMPARE(_window->getMenuPageIdx(), 0);
        QTest::mouseClick(_kmo->menuButton(), Qt::LeftButton);
        QCOMPARE(_window->getMenuPageIdx(), 0);
    }

    void hidingTheShownPageReturnsToMenu()
    {
        _window->openMenuPage(_charts->pageIdx());
        QCOMPARE(_window->getMenuPageIdx(), _charts->pageIdx());
        // Hiding the page also hides its menu button, and because this page is on screen the
        // window goes back to page 0.
        _charts->setPageVisible(false);
        QVERIFY(_charts->menuButton()->isHidden());
        QCOMPARE(_window->getMenuPageIdx(), 0);
        _charts->setPageVisible(true);
        QVERIFY(!_charts->menuButton()->isHidden());

        // Hiding a page that is not on screen leaves the shown page alone.
        _window->openMenuPage(_scan->pageIdx());
        _charts->setPageVisible(false);
        QCOMPARE(_window->getMenuPageIdx(), _scan->pageIdx());
        _charts->setPageVisible(true);
    }

    void initialisedOnce()
    {
        // uic_initialized counts how often each controller handled the configurator's initialised
        // signal; it is 1 after setup.
        for (RecordingPgController* controller : {_scan, _charts, _kmo, _settings})
            QCOMPARE(controller->uic_initialized, 1);
        // A second emission must not run that handling again, so every count stays at 1.
        emit UIConfigurator::instance().signalInitialized();
        for (RecordingPgController* controller : {_scan, _charts, _kmo, _settings})
            QCOMPARE(controller->uic_initialized, 1);
    }

    // A sender that went away while the controller was loaded: the unload drops its handle harmlessly, and
    // the next load follows a new sender only.
    void unloadAfterSenderDied()
    {
        // Owned by a unique_ptr so that it can be destroyed in the middle of the test while _scan
        // is loaded.
        auto sender = std::make_unique<QObject>();
        // follow names the object whose signal the controller connects to at its next load; an
        // object given while loaded is not connected until the controller is unloaded and loaded
        // again.
        _scan->follow(sender.get());
        QVERIFY(_scan->unload());
        QVERIFY(_scan->load());
        // setObjectName emits the object's name-change signal; the controller counts what reaches
        // it in followed_signals.
        sender->setObjectName(QStringLiteral("a"));
        QCOMPARE(_scan->followed_signals, 1);
        // The sender is destroyed while the connection exists; the unload that follows must still
        // succeed.
        sender.reset();
        QVERIFY(_scan->unload());

        QObject next;
        _scan->follow(&next);
        QVERIFY(_scan->load());
        next.setObjectName(QStringLiteral("b"));
        QCOMPARE(_scan->followed_signals, 2);
        QVERIFY(_scan->unload());
        // After the unload the rename no longer reaches the controller, so the count stays at 2.
        next.setObjectName(QStringLiteral("c"));
        QCOMPARE(_scan->followed_signals, 2);
        // Clearing the sender leaves later loads of _scan with nothing to follow, and the final
        // load leaves _scan loaded.
        _scan->follow(nullptr);
        QVERIFY(_scan->load());
    }
};

QTEST_MAIN(TestAPgController)
#include "tst_apgcontroller.moc"
