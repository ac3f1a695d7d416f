// The chart-only charts page on the real main window, settings manager and chart views: the option page
// of the selected view's chart type, the partner switch, the language, preset switches and the
// arrangement slot the charts pages share.
#include "charts/BEX/ZBEXChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "ui/controllers/BEX/PCBEXCharts.h"
#include "ui/controllers/BEX/pccharts/BEXChartsBasePage.h"
#include "ui/controllers/BEX/pccharts/BEXChartsSwitchPage.h"

#include "support/AppHarness.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Controller::BEX::PCBEXCharts;
using Ui::BEX::PgCharts_Page::BEXChartsBasePage;
using UI::UIConfig::PgControllersRepo;
using ZChart::BEX::EBEXChartType;
using ZChart::BEX::ZBEXChartView;
using ZCore::MLocalization;
using ZCore::MSettings;
using ZData::EDeviceClasses;

namespace {

void switchTo(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

// The text of the page's switch button, or "<no button>"; the text of its label, or "<no label>".
QString buttonText(const QWidget* page)
{
    const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.first()->text() : QStringLiteral("<no button>");
}

QString labelText(const QWidget* page)
{
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    return labels.size() == 1 ? labels.first()->text() : QStringLiteral("<no label>");
}

} // namespace

class TestPCBEXCharts : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<MainWindow> _window;
    PCBEXCharts* _page = nullptr;

    QGridLayout* optionsCell() const
    {
        return _window->findChild<QGridLayout*>(QStringLiteral("gl_bex_plot_options"));
    }

    // The option pages the cell holds.
    QList<QWidget*> optionPages() const { return UIHarness::layoutWidgets(optionsCell()); }

    // The option pages not hidden: the one the page shows, when any.
    QList<QWidget*> shownPages() const { return UIHarness::notHidden(optionPages()); }

    QWidget* shownPage() const
    {
        const QList<QWidget*> shown = shownPages();
        return shown.size() == 1 ? shown.first() : nullptr;
    }

    ZBEXChartView* view(int corner) const
    {
        return qobject_cast<ZBEXChartView*>(_window->getChartViews().value(corner, nullptr));
    }

    void selectView(int corner) { QVERIFY(UIHarness::selectByClick(*_window, corner)); }

    static void useLanguage(const QString& language)
    {
        MLocalization::instance().loadLanguage(MLocalization::instance().trFilePath(language));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(MLocalization::instance().init());
        _window = UIHarness::buildShownWithClassPages(_dir.filePath(QStringLiteral("data")));
        QVERIFY(_window);
        const auto controllers = PgControllersRepo::instance().getControllers(EDeviceClasses::BEX);
        QCOMPARE(controllers.size(), 1);
        _page = qobject_cast<PCBEXCharts*>(controllers.first());
        QVERIFY(_page);
        QVERIFY(!_page->isLoaded());
        switchTo(EDeviceClasses::BEX);
        QVERIFY(_page->isLoaded());
        _page->slotOpenTargetPage();
        QCOMPARE(_window->getMenuPageIdx(), _page->pageIdx());
    }

    void cleanupTestCase() { switchTo(EDeviceClasses::DEFAULT); }

    void cleanup()
    {
        if (MLocalization::instance().currentTrFile() != MLocalization::instance().trFilePath("en"))
            useLanguage(QStringLiteral("en"));
    }

    // Loaded: six hidden pages in the one cell, none shown before a view is selected.
    void loadedPagesShareOneCell()
    {
        const QList<QWidget*> pages = optionPages();
        QCOMPARE(pages.size(), 6);
        for (QWidget* page : pages) {
            int row = -1, column = -1, row_span = 0, column_span = 0;
            optionsCell()->getItemPosition(optionsCell()->indexOf(page), &row, &column, &row_span,
                                           &column_span);
            QCOMPARE(QList<int>({row, column, row_span, column_span}), QList<int>({0, 0, 1, 1}));
        }
        QVERIFY(shownPages().isEmpty());
        QCOMPARE(_page->selectedChartView(), nullptr);
        for (int type : {0, 1, 2, 3, 4, 5})
            QVERIFY(pages.contains(_page->chartPage(type)));
        QCOMPARE(_page->chartPage(0)->tag(), QStringLiteral("BEXCharts_Page::SPECTRUM"));
        QCOMPARE(_page->chartPage(5)->tag(), QStringLiteral("BEXCharts_Page::CALIB"));
    }

    void partnerSwitch_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("partner");
        QTest::addColumn<QString>("partner_button");
        QTest::newRow("spectrum") << 0 << 0 << "Switch to Oscill." << 1 << "Switch to Spectr.";
        QTest::newRow("oscillogram") << 1 << 1 << "Switch to Spectr." << 0 << "Switch to Oscill.";
        QTest::newRow("pressure") << 2 << 3 << "Switch to Temperature" << 4 << "Switch to Pressure";
        QTest::newRow("temperature") << 3 << 4 << "Switch to Pressure" << 3 << "Switch to Temperature";
    }

    // The selected view's page offers its partner; a click switches the view and the page follows.
    void partnerSwitch()
    {
        QFETCH(int, corner);
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(int, partner);
        QFETCH(QString, partner_button);
        view(corner)->setChartType(EBEXChartType(type));
        selectView(corner);
        QCOMPARE(_page->selectedChartView(), view(corner));
        QWidget* shown = shownPage();
        QVERIFY(shown);
        QCOMPARE(shown, _page->chartPage(type));
        QVERIFY(shown->isVisible());
        QCOMPARE(buttonText(shown), button);
        QCOMPARE(labelText(shown), QStringLiteral("<no label>"));

        QList<EBEXChartType> before;
        for (int other = 0; other < 4; ++other)
            before << view(other)->getChartType();
        QSignalSpy changed(view(corner), &ZBEXChartView::signalChangedChartType);
        QTest::mouseClick(shown->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(view(corner)->getChartType()), partner);
        QCOMPARE(shownPage(), _page->chartPage(partner));
        QCOMPARE(buttonText(shownPage()), partner_button);
        QVERIFY(!shown->isVisible());
        // The other views keep their types.
        for (int other = 0; other < 4; ++other)
            if (other != corner)
                QCOMPARE(view(other)->getChartType(), before.at(other));
    }

    void typesWithoutSettings_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("type");
        QTest::newRow("altimeter") << 1 << 2;
        QTest::newRow("calibration") << 3 << 5;
    }

    void typesWithoutSettings()
    {
        QFETCH(int, corner);
        QFETCH(int, type);
        view(corner)->setChartType(EBEXChartType(type));
        selectView(corner);
        QWidget* shown = shownPage();
        QVERIFY(shown);
        QCOMPARE(shown, _page->chartPage(type));
        QCOMPARE(labelText(shown), QStringLiteral("No settings available."));
        QCOMPARE(buttonText(shown), QStringLiteral("<no button>"));
        QVERIFY(shown->findChild<QLabel*>()->isVisible());
    }

    // A page follows a type change of the bound view that came from elsewhere, and stops following a
    // view that is no longer selected.
    void pageFollowsOnlyTheBoundView()
    {
        view(0)->setChartType(EBEXChartType::SPECTRUM);
        view(2)->setChartType(EBEXChartType::PRESSURE);
        selectView(0);
        view(0)->setChartType(EBEXChartType::CALIB);
        QCOMPARE(shownPage(), _page->chartPage(5));
        selectView(2);
        QCOMPARE(shownPage(), _page->chartPage(3));
        view(0)->setChartType(EBEXChartType::OSCILL);
        QCOMPARE(shownPage(), _page->chartPage(3));
        // The switch acts on the selected view only.
        QTest::mouseClick(shownPage()->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(view(2)->getChartType(), EBEXChartType::TEMPERATURE);
        QCOMPARE(view(0)->getChartType(), EBEXChartType::OSCILL);
    }

    // A type above the last one, from a damaged profile, has no page: none is shown and nothing else
    // changes; the next valid type shows its page again.
    void typeWithoutPage()
    {
        view(0)->setChartType(EBEXChartType::SPECTRUM);
        selectView(0);
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(0, QStringLiteral("chart_type: 7")));
        LogCapture log;
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(int(view(0)->getChartType()), 7);
        QVERIFY(shownPages().isEmpty());
        QCOMPARE(optionPages().size(), 6);
        QCOMPARE(_window->getSelectedChartView(), view(0));
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("failed expression: (target_page) != nullptr")), 1);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("ui/controllers/BEX/PCBEXCharts")), 1);

        view(0)->setChartType(EBEXChartType::PRESSURE);
        QCOMPARE(shownPage(), _page->chartPage(3));
    }

    // The texts follow the language; the page shown stays.
    void languageChangeRenamesInPlace()
    {
        view(0)->setChartType(EBEXChartType::SPECTRUM);
        selectView(0);
        QWidget* shown = shownPage();
        QVERIFY(shown);
        useLanguage(QStringLiteral("ru"));
        QCOMPARE(shownPage(), shown);
        QCOMPARE(buttonText(shown), QStringLiteral("Переключить на Осцилл."));
        QCOMPARE(buttonText(_page->chartPage(3)), QStringLiteral("Переключить на Температура"));
        QCOMPARE(labelText(_page->chartPage(2)), QStringLiteral("Нет настроек для этого графика."));
        useLanguage(QStringLiteral("en"));
        QCOMPARE(shownPage(), shown);
        QCOMPARE(buttonText(shown), QStringLiteral("Switch to Oscill."));
        QCOMPARE(labelText(_page->chartPage(5)), QStringLiteral("No settings available."));
    }

    // Away and back: the old pages are gone, six new ones wait hidden, and a press before the next
    // selection changes nothing; the next selection shows its page.
    void presetSwitchRebuildsPages()
    {
        view(1)->setChartType(EBEXChartType::OSCILL);
        selectView(1);
        QList<QPointer<QWidget>> old_pages;
        for (QWidget* page : optionPages())
            old_pages << page;

        LogCapture log;
        switchTo(EDeviceClasses::DEFAULT);
        QVERIFY(!_page->isLoaded());
        QCOMPARE(optionsCell()->count(), 0);
        for (const QPointer<QWidget>& page : old_pages)
            QVERIFY(page.isNull());
        QCOMPARE(_page->chartPage(0), nullptr);

        switchTo(EDeviceClasses::BEX);
        QVERIFY(_page->isLoaded());
        QCOMPARE(optionPages().size(), 6);
        QVERIFY(shownPages().isEmpty());
        QCOMPARE(_page->selectedChartView(), view(1));
        QStringList steps;
        for (const QString& text : log.texts())
            if (text.startsWith(QLatin1String("PCBEXCharts >> Controller::BEX::")))
                steps << text.mid(int(qstrlen("PCBEXCharts >> Controller::BEX::PCBEXCharts::")));
        QCOMPARE(steps, QStringList({"unloadConnections..", "unloadUIConnections..", "unloadResources..",
                                     "loadResources..", "loadConnections..", "loadUIConnections.."}));

        // Nothing is bound to the new pages yet: a press changes no view.
        QList<EBEXChartType> before;
        for (int corner = 0; corner < 4; ++corner)
            before << view(corner)->getChartType();
        auto* spectrum_page = qobject_cast<Ui::BEX::PgCharts_Page::BEXChartsSwitchPage*>(_page->chartPage(0));
        QVERIFY(spectrum_page);
        QCOMPARE(spectrum_page->chartView(), nullptr);
        spectrum_page->switchButton()->click();
        for (int corner = 0; corner < 4; ++corner)
            QCOMPARE(view(corner)->getChartType(), before.at(corner));
        QVERIFY(shownPages().isEmpty());

        selectView(2);
        QCOMPARE(shownPage(), _page->chartPage(int(view(2)->getChartType())));
    }

    void arrangementSlot_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("applied");
        QTest::newRow("the class's only arrangement") << 0 << true;
        QTest::newRow("past the list") << 1 << false;
        QTest::newRow("no entry") << -1 << false;
    }

    // The shared body hands the index to the main window, which applies it or refuses it as a whole.
    void arrangementSlot()
    {
        QFETCH(int, target);
        QFETCH(bool, applied);
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        LogCapture log;
        _page->slotUIChartArrangeChanged(target);
        QCOMPARE(arranged.count(), applied ? 1 : 0);
        if (applied)
            QCOMPARE(arranged.first().first().toUInt(), uint(target));
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Z_ASSERT")), applied ? 0 : 1);
        for (int corner = 0; corner < 4; ++corner)
            QVERIFY(view(corner)->isVisible());
    }
};

QTEST_MAIN(TestPCBEXCharts)
#include "tst_pcbexcharts.moc"
