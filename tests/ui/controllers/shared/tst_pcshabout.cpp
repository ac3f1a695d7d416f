// The about page on the real main window: the version label and Qt's about box across preset switches.
#include "core/common/AboutQtBox.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "ui/controllers/shared/PCShAbout.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using Controller::Shared::PCShAbout;
using UI::UIConfig::PgControllersRepo;
using ZData::EDeviceClasses;

class TestPCShAbout : public QObject {
    Q_OBJECT

private:
    // One request for Qt's about box: the parent it was given and its title.
    struct Shown {
        QWidget* parent;
        QString title;
    };

    std::unique_ptr<MainWindow> _window;
    PCShAbout* _page = nullptr;
    // Filled by the handler installed in initTestCase, and cleared by the tests before each click.
    QList<Shown> _boxes;

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        // The handler records each request instead of opening the box; cleanupTestCase removes it
        // with an empty handler.
        ZCore::AboutQtBox::setHandler([this](QWidget* parent, const QString& title) {
            _boxes << Shown{parent, title};
        });
        // As at start-up: the version is the application's before any page exists.
        QCoreApplication::setApplicationVersion(ZCore::MSettings::appVersion().toString());
        // The shared controllers are created while the window is built; they come in the order
        // device, settings, about.
        _window = UIHarness::build([](MainWindow&) { PgControllersRepo::instance().populateSharedList(); });
        const QList<Controller::Abstract::APgController*> shared =
            PgControllersRepo::instance().getSharedControllers();
        QCOMPARE(shared.size(), 3);
        QCOMPARE(shared.at(0)->tag(), QStringLiteral("PCShDevice"));
        QCOMPARE(shared.at(1)->tag(), QStringLiteral("PCShSettings"));
        _page = qobject_cast<PCShAbout*>(shared.at(2));
        QVERIFY(_page);
        UIHarness::loadDefault();
    }

    void cleanupTestCase() { ZCore::AboutQtBox::setHandler({}); }

    void versionBeforeAnyInstrument()
    {
        auto* value = _window->findChild<QLabel*>(QStringLiteral("l_sh_about_appver_value"));
        QVERIFY(value);
        // The label must hold the version set before the window existed, checked both as the
        // literal text and against the application version.
        QCOMPARE(value->text(), QStringLiteral("2.11.10"));
        QCOMPARE(value->text(), QCoreApplication::applicationVersion());
        QCOMPARE(_page->headerLabel()->text(), QStringLiteral("About"));
        QVERIFY(!_page->menuButton()->isHidden());
    }

    // Each preset switch unloads and loads the page, yet one click must still open exactly one
    // box, so its button is not connected more than once.
    void aboutQtOnceAfterSwitches()
    {
        ZCore::AppConfigurator& configurator = ZCore::AppConfigurator::instance();
        configurator.loadPreset(EDeviceClasses::KMO);
        configurator.loadPreset(EDeviceClasses::BEX);
        configurator.loadPreset(EDeviceClasses::VNA_QF_TEST);
        configurator.loadPreset(EDeviceClasses::DEFAULT);
        _boxes.clear();
        _window->findChild<QPushButton*>(QStringLiteral("b_sh_about_qt"))->click();
        QCOMPARE(_boxes.size(), 1);
        // The box is parented to the main window and titled About.
        QCOMPARE(_boxes.at(0).parent, static_cast<QWidget*>(_window.get()));
        QCOMPARE(_boxes.at(0).title, QStringLiteral("About"));
    }

    void unloadedPageOpensNothing()
    {
        // While the page is unloaded its button opens nothing; after the next load one click opens
        // one box.
        QVERIFY(_page->unload());
        _boxes.clear();
        _window->findChild<QPushButton*>(QStringLiteral("b_sh_about_qt"))->click();
        QCOMPARE(_boxes.size(), 0);
        QVERIFY(_page->load());
        _window->findChild<QPushButton*>(QStringLiteral("b_sh_about_qt"))->click();
        QCOMPARE(_boxes.size(), 1);
    }
};

QTEST_MAIN(TestPCShAbout)
#include "tst_pcshabout.moc"
