// The main window on its real form: page stack, frame and shared pages, retranslation, the link and
// pause indicators driven by the link objects' signals, and the menu drawer.
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/abstract/ASDataScan.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include "support/FormProbe.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/WidgetLooks.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <memory>

using WidgetLooks::buttonColour;
using WidgetLooks::buttonColourInAllGroups;
using WidgetLooks::showsIcon;

namespace {

// The link objects' signals that the window paints from.
enum class ELink {
    PORT_OPENING,
    PORT_OPENED,
    PORT_CLOSED,
    PORT_LOST,
    TCP_OPENING,
    TCP_OPENED,
    TCP_CLOSED,
    TCP_LOST,
    STARTUP_FINISHED,
    RECONNECTING,
    FAILED_TO_RECONNECT,
};

// Emits the chosen signal straight on the singleton that owns it, so the window's connected slots
// react as they would to a real link, with no port or socket opened. Rows in linkPaintings_data
// send several of these in a row to build up a state.
void emitLink(ELink signal)
{
    // The two link singletons and the connection singleton are fetched once before the switch; the
    // device singleton is fetched only in its own case.
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    ZData::DM::TcpLink& link = ZData::DM::TcpLink::instance();
    ZData::MConnection& connection = ZData::MConnection::instance();
    switch (signal) {
    case ELink::PORT_OPENING:
        emit port.signalOpening();
        break;
    case ELink::PORT_OPENED:
        emit port.signalOpened();
        break;
    case ELink::PORT_CLOSED:
        emit port.signalClosed();
        break;
    case ELink::PORT_LOST:
        emit port.signalLost();
        break;
    case ELink::TCP_OPENING:
        emit link.signalOpening();
        break;
    case ELink::TCP_OPENED:
        emit link.signalOpened();
        break;
    case ELink::TCP_CLOSED:
        emit link.signalClosed();
        break;
    case ELink::TCP_LOST:
        emit link.signalLost();
        break;
    case ELink::STARTUP_FINISHED:
        emit ZData::MDevice::instance().signalStartupFinished();
        break;
    case ELink::RECONNECTING:
        emit connection.signalReconnecting();
        break;
    case ELink::FAILED_TO_RECONNECT:
        emit connection.signalFailedToReconnect();
        break;
    }
}

// Turns a language code into the path of its translation file and loads that file. The tests
// depend on a load retranslating the built pages and the title bar of a window that already
// exists.
void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

// The window's own widget of that name; the dialogs it owns reuse names such as "label".
template <typename T> T* child(const MainWindow& window, const char* name)
{
    // Every descendant with that object name is checked, not just the first. For each one the loop
    // climbs parents to the nearest top-level widget, and the match counts only when that widget
    // is the main window. A "label" inside a dialog the window owns therefore resolves to the
    // dialog, not the window, and is skipped. Returns nullptr when no match passes; a page not yet
    // built has no children to find.
    for (T* found : window.findChildren<T*>(QLatin1String(name))) {
        const QObject* owner = found;
        // The climb stops at the top of the object tree (null owner) or at the first widget that
        // is its own window.
        while (owner && !(owner->isWidgetType() && static_cast<const QWidget*>(owner)->isWindow()))
            owner = owner->parent();
        if (owner == &window)
            return found;
    }
    return nullptr;
}

// nav_bar_menu is the stacked widget that holds all 21 pages. Every index used in these tests is
// an index into it.
QStackedWidget* pages(const MainWindow& window)
{
    return child<QStackedWidget>(window, "nav_bar_menu");
}

QPushButton* button(const MainWindow& window, const char* name)
{
    return child<QPushButton>(window, name);
}

// The text a widget shows: label and button text, combo box current text.
QString shownText(const QWidget* widget)
{
    // A widget of any other class, such as a QFrame or the stack itself, gives an empty string.
    // That is why rows with no text still compare equal.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

// Index of the page of nav_bar_menu that holds the widget; -1 outside the page stack.
int pageOf(const MainWindow& window, const QWidget* widget)
{
    // Widgets outside the stack, such as the title bar buttons or the status bar, give -1.
    return FormProbe::pageOf(pages(window), widget);
}

} // namespace

// Registering the enum with the meta-type system lets QList<ELink> be a QTest data column in
// linkPaintings_data.
Q_DECLARE_METATYPE(ELink)

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test and sets up the singletons every window needs. The version set
    // here is the one retranslationKeepsTheTheme expects in the window title. The configurator's
    // init must succeed, or no preset would be current for the windows built later.
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.11.10"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        ZCore::MLocalization::instance().loadDefaultLanguage();
    }

    // A fresh window for each test, so built pages, the shown page, pause state and open dialogs
    // never carry over from one test to the next.
    void init() { _window = std::make_unique<MainWindow>(); }

    // The window is destroyed first, then English is reloaded. The language lives in the
    // localization singleton and outlives the window, so a test that ends in Russian would
    // otherwise leave the next test in Russian.
    void cleanup()
    {
        _window.reset();
        loadLanguage(QStringLiteral("en"));
    }

    // The page framework addresses pages by index; each page must take the controller's header row.
    void pageTable_data()
    {
        // One row per page: the index is its position in the stack and the name is its object
        // name.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        const QStringList names{"p_menu_main",      "p_tq_scan",      "p_hx_scan",     "p_kmo_scan",
                                "p_kmo_generator",  "p_tq_charts",    "p_hx_charts",   "p_kmo_charts",
                                "p_kmo_traces",     "p_bex_charts",   "p_tq_traces",   "p_hx_traces",
                                "p_tq_markers",     "p_hx_markers",   "p_kmo_markers", "p_tq_calibration",
                                "p_hx_calibration", "p_qft_settings", "p_sh_device",   "p_sh_settings",
                                "p_sh_about"};
        // Row i pairs stack index i with the i-th name, so the list order must match the stack
        // order exactly.
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names.at(i))) << i << names.at(i);
    }

    void pageTable()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        const QStackedWidget* stack = pages(*_window);
        QVERIFY(stack);
        // 21 is the length of the names list above. A page added to the form also needs a name
        // added here.
        QCOMPARE(stack->count(), 21);
        QWidget* widget = stack->widget(index);
        QCOMPARE(widget->objectName(), page);
        // A page the stack does not show is empty until built, so it must be built before its
        // skeleton can be checked.
        _window->buildPage(widget);
        // The window lifts the form's width caps: the stack is as wide as the widest page needs.
        const QString fault = FormProbe::pageSkeletonFault(widget, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Without page controllers the window builds its title bar, its menu page and the page the stack shows;
    // another page is an empty place in the stack until it is built, once, in the language loaded then, and
    // is retranslated with the window from then on.
    void pagesBuiltOnDemand()
    {
        // At construction only the title bar, the menu page and the page the stack shows are
        // built.
        Ui::MainWindow* ui = _window->getUi();
        QVERIFY(ui->isPageBuilt(ui->p_menu_main));
        QVERIFY(ui->p_menu_main->layout());
        // buildPage returns true only for a first build; an already built page and null both give
        // false.
        QVERIFY(!ui->buildPage(ui->p_menu_main));
        QVERIFY(!ui->buildPage(nullptr));
        QVERIFY(ui->isPageBuilt(ui->nav_bar_menu->currentWidget()));
        QVERIFY(!ui->isPageBuilt(ui->p_sh_settings));
        QVERIFY(!ui->p_sh_settings->layout());
        QVERIFY(!child<QComboBox>(*_window, "comb_sh_settings_theme"));
        QVERIFY(!ui->isPageBuilt(ui->p_kmo_generator));
        QVERIFY(!ui->p_kmo_generator->layout());
        // label_78 lives on the generator page, so it cannot be found before that page is built.
        QVERIFY(!child<QLabel>(*_window, "label_78"));

        // Russian is loaded before the first build, so the page must come out already translated
        // rather than wait for a language change.
        loadLanguage(QStringLiteral("ru"));
        const QString russian = qtTrId("wb_pgen_mode_title");
        QVERIFY(ui->buildPage(ui->p_kmo_generator));
        QVERIFY(ui->isPageBuilt(ui->p_kmo_generator));
        QLabel* title = child<QLabel>(*_window, "label_78");
        QVERIFY(title);
        QCOMPARE(title, ui->label_78);
        QCOMPARE(title->text(), russian);
        // A second build is refused and adds no widgets: label_78 still appears exactly once on
        // the page.
        QVERIFY(!ui->buildPage(ui->p_kmo_generator));
        QCOMPARE(ui->p_kmo_generator->findChildren<QLabel*>(QStringLiteral("label_78")).size(), 1);

        // Once built, the page follows later language loads like the rest of the window.
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(title->text(), qtTrId("wb_pgen_mode_title"));
        QVERIFY(title->text() != russian);
        // Pages not built stay empty through a language load.
        QVERIFY(!ui->p_kmo_charts->layout());
    }

    // A page built on demand is the page of the form built at once: the same widgets in the same order, each
    // with the same font (most inherit the stack's 14 points).
    void pagesBuiltOnDemandMatchTheWholeForm()
    {
        // A complete form set up in one go, used as the reference for each page built one at a
        // time.
        FormProbe::FormOnWindow<Ui::MainWindow> whole;
        QStackedWidget* stack = pages(*_window);
        QCOMPARE(stack->count(), whole.ui.nav_bar_menu->count());
        // Page 0, the menu page, is left out of the comparison; all other pages are built and
        // compared index by index.
        for (int i = 1; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            _window->buildPage(page);
            const QList<QWidget*> built = page->findChildren<QWidget*>();
            const QList<QWidget*> expected = whole.ui.nav_bar_menu->widget(i)->findChildren<QWidget*>();
            QCOMPARE(built.size(), expected.size());
            // findChildren order is compared position by position, so the build order of widgets
            // must match the form, not just their set.
            for (int k = 0; k < built.size(); ++k) {
                const QString name = built.at(k)->objectName();
                QCOMPARE(name, expected.at(k)->objectName());
                QVERIFY2(built.at(k)->font().pointSizeF() == expected.at(k)->font().pointSizeF(),
                         qPrintable(name));
                QVERIFY2(built.at(k)->font().family() == expected.at(k)->font().family(), qPrintable(name));
            }
        }
        // Building every page leaves the shown page unchanged at 13.
        QCOMPARE(stack->currentIndex(), 13);
    }

    // The same index pagesBuiltOnDemandMatchTheWholeForm finds after building all pages.
    void pageStackStartsOnPage13() { QCOMPARE(_window->getMenuPageIdx(), 13); }

    void frameProperties()
    {
        const QStackedWidget* stack = pages(*_window);
        QCOMPARE(stack->styleSheet(),
                 QStringLiteral("QStackedWidget > QWidget > QScrollArea {\n\tborder: 1px "
                                "solid #323232;\n\tpadding: 1px;\n\tborder-radius: 5px;\n}"));
        // The form's 410 is the least width; longer captions widen the stack, which never stretches.
        QVERIFY(stack->minimumWidth() >= 410);
        // Equal minimum and maximum widths fix the stack's width, whatever width the captions
        // demand.
        QCOMPARE(stack->maximumWidth(), stack->minimumWidth());
        QCOMPARE(stack->palette().color(QPalette::Disabled, QPalette::Button), QColor(235, 235, 235));
        QCOMPARE(_window->minimumSize(), QSize(1000, 550));
        QCOMPARE(_window->statusBar()->objectName(), QStringLiteral("sb_main"));
        QVERIFY(!_window->statusBar()->isSizeGripEnabled());
        QCOMPARE(_window->statusBar()->palette().color(QPalette::Disabled, QPalette::Base),
                 QColor(64, 64, 64));
        // Empty until the pages put their indicators in.
        QVERIFY(_window->statusBar()->findChildren<QLabel*>().isEmpty());
        // The window's locale is expected to be Russian, even though the English language is
        // loaded at this point.
        QCOMPARE(_window->locale().language(), QLocale::Russian);
        QVERIFY(child<QGridLayout>(*_window, "chart_cluster"));
        // The chart grid exists from construction but holds no items yet.
        QCOMPARE(child<QGridLayout>(*_window, "chart_cluster")->count(), 0);

        // The menu page holds only its spacer, which the controllers keep last below their buttons.
        QLayout* menu = child<QWidget>(*_window, "sa_p_menu_main")->layout();
        // The spacer is 20 by 80 and expands vertically, so it takes the spare height under any
        // buttons added above it.
        QCOMPARE(menu->count(), 1);
        QVERIFY(menu->itemAt(0)->spacerItem());
        QCOMPARE(menu->itemAt(0)->sizeHint(), QSize(20, 80));
        QVERIFY(menu->itemAt(0)->expandingDirections() & Qt::Vertical);

        // The title bar's part of the tab chain.
        QWidget* focus = button(*_window, "b_connect_device");
        // Starting at the connect button, four steps of the focus chain must visit the four title
        // bar buttons in this order.
        QStringList chain;
        for (int i = 0; i < 4; ++i) {
            chain << focus->objectName();
            focus = focus->nextInFocusChain();
        }
        QCOMPARE(chain, QStringList(
                            {"b_connect_device", "b_toggle_scan_pause", "b_do_screenshot", "b_toggle_menu"}));

        // The shared pages as their controllers find them.
        for (const char* name : {"p_sh_device", "p_sh_settings", "p_sh_about"})
            QVERIFY(_window->buildPage(child<QWidget>(*_window, name)));
        QCOMPARE(child<QGridLayout>(*_window, "gridLayout_22")->contentsMargins(), QMargins());
        QComboBox* theme = child<QComboBox>(*_window, "comb_sh_settings_theme");
        QCOMPARE(theme->count(), 2);
        // The first theme entry carries no item data; only its index and text are checked
        // elsewhere.
        QCOMPARE(theme->itemData(0), QVariant());
        QCOMPARE(theme->font().family(), QStringLiteral("Arial"));
        // The language combo holds no items, so Qt reports -1 as its current index.
        QCOMPARE(child<QComboBox>(*_window, "comb_sh_settings_lang")->count(), 0);
        QCOMPARE(child<QComboBox>(*_window, "comb_sh_settings_lang")->currentIndex(), -1);
        QVERIFY(!button(*_window, "b_sh_check_update")->isDefault());
        QVERIFY(!button(*_window, "b_sh_check_update")->autoDefault());
        QVERIFY(child<QLabel>(*_window, "label_27")->openExternalLinks());
        // The link in label_27 opens in the system handler rather than inside the label.
        QVERIFY(child<QLabel>(*_window, "label_27")->text().contains(QLatin1String(".example/\">")));
        QVERIFY(child<QLabel>(*_window, "label_29")->textInteractionFlags() ==
                (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    }

    // Each row describes one widget: its class, the stack page it sits on (-1 for frame and title
    // bar), whether it is enabled, its text and tooltip in both languages, its point size and its
    // icon resource.
    void formContract_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("tip_english");
        QTest::addColumn<QString>("tip_russian");
        QTest::addColumn<QString>("icon");

        // Tooltip and icon default to empty, so rows for widgets without them stop after the point
        // size.
        const auto row = [](const char* name, const char* cls, int page, bool enabled, const QString& english,
                            const QString& russian, int points, const QString& tip_en = QString(),
                            const QString& tip_ru = QString(), const QString& icon = QString()) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << page << enabled
                                << english << russian << points << tip_en << tip_ru << icon;
        };
        // Used where a widget shows no text, tooltip or icon; it compares equal to what shownText
        // returns for such widgets.
        const QString none;
        // Frame and title bar.
        row("l_device_name", "QLabel", -1, true, "Default", "Default", 16);
        row("b_do_screenshot", "QPushButton", -1, true, none, none, 14, "Do a screenshot",
            "Сделать снимок экрана", ":/ui/screenshot");
        row("b_toggle_scan_pause", "QPushButton", -1, false, none, none, 14, "Toggle scan/pause",
            "Сканирование/пауза", ":/ui/pause_scan");
        row("b_connect_device", "QPushButton", -1, true, none, none, 14, "Open device connection settings",
            "Открыть настройки подключения устройства", ":/ui/disconnected");
        row("b_toggle_menu", "QPushButton", -1, true, none, none, 14, "Toggle show/hide menu",
            "Показать/скрыть меню", ":/ui/menu_drawer");
        row("nav_bar_menu", "QStackedWidget", -1, true, none, none, 14);
        row("sb_main", "QStatusBar", -1, true, none, none, 9);
        // Device page.
        row("label", "QLabel", 18, true, "ID: ", "ID: ", 12);
        row("b_sh_device_id", "QPushButton", 18, true, "N/A", "N/A", 12, none, none, ":/ui/copy_clipboard");
        row("label_2", "QLabel", 18, true, "Current\nversion:", "Текущая\nверсия:", 12);
        row("l_sh_device_version", "QLabel", 18, true, "N/A", "N/A", 12);
        row("label_10", "QLabel", 18, true, "Actual\nversion:", "Актуальная\nверсия:", 12);
        row("l_sh_actual_version", "QLabel", 18, true, "N/A", "N/A", 12);
        row("line_3", "QFrame", 18, true, none, none, 14);
        row("b_sh_check_update", "QPushButton", 18, false, " Check for updates", " Проверить обновления", 14,
            none, none, ":/ui/refresh");
        row("b_sh_do_update", "QPushButton", 18, false, " Update firmware", " Обновить прошивку", 14, none,
            none, ":/ui/download");
        // Settings page.
        row("label_4", "QLabel", 19, true, "Language:", "Язык:", 14);
        row("comb_sh_settings_lang", "QComboBox", 19, true, none, none, 14);
        row("label_16", "QLabel", 19, true, "Theme:", "Тема:", 14);
        row("comb_sh_settings_theme", "QComboBox", 19, true, "Light", "Светлая", 14);
        row("b_sh_open_appdata", "QPushButton", 19, true, " Open application\n data directory",
            " Открыть папку\n данных приложения", 14, none, none, ":/ui/appdata_folder");
        row("b_sh_profile_open_log", "QPushButton", 19, true, " Open\n log window", " Открыть\n окно журнала",
            14, none, none, ":/ui/open_log");
        row("label_26", "QLabel", 19, true, "Preset", "Пресет", 16);
        row("b_sh_profile_save_file", "QPushButton", 19, true, " Save to file", " Сохранить в файл", 14, none,
            none, ":/ui/save");
        row("b_sh_profile_load_file", "QPushButton", 19, true, " Load from file", " Загрузить из файла", 14,
            none, none, ":/ui/open_file");
        // About page.
        row("l_sh_about_appver_title", "QLabel", 20, true, "App version: ", "Версия приложения: ", 14);
        row("l_sh_about_appver_value", "QLabel", 20, true, "x.x.x", "x.x.x", 14);
        row("b_sh_about_qt", "QPushButton", 20, true, "About Qt", "О Qt", 14);
        row("label_28", "QLabel", 20, true, "Tech. support: ", "Тех. поддержка: ", 14);
        row("label_29", "QLabel", 20, true, "support@tovrek.example", "support@tovrek.example", 14);
        row("b_send_bugreport", "QPushButton", 20, true, " Send bug report", " Отправить отчёт об ошибке", 14,
            none, none, ":/ui/bug_report");
    }

    // For each row the widget is found, placed, styled and then retranslated both ways.
    void formContract()
    {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        QFETCH(int, page);
        QFETCH(bool, enabled);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QFETCH(int, points);
        QFETCH(QString, tip_english);
        QFETCH(QString, tip_russian);
        QFETCH(QString, icon);

        // Frame widgets (page -1) exist without any build. A shared page must be built first, or
        // the lookup below finds nothing.
        if (page > 0)
            _window->buildPage(pages(*_window)->widget(page));
        auto* widget = child<QWidget>(*_window, qPrintable(name));
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), cls);
        // Confirms the widget sits on the page the row names, not just somewhere in the window.
        QCOMPARE(pageOf(*_window, widget), page);
        QCOMPARE(widget->isEnabled(), enabled);
        QVERIFY(!widget->isHidden());
        QCOMPARE(widget->font().pointSize(), points);

        // Russian is checked first and English last, so the test leaves the window in English, the
        // state cleanup restores anyway.
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(shownText(widget), russian);
        QCOMPARE(widget->toolTip(), tip_russian);
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(shownText(widget), english);
        QCOMPARE(widget->toolTip(), tip_english);

        // A row without an icon passes for non-buttons, and for buttons only when they show no
        // icon.
        auto* as_button = qobject_cast<QAbstractButton*>(widget);
        if (icon.isEmpty()) {
            QVERIFY(!as_button || as_button->icon().isNull());
        } else {
            QVERIFY(as_button);
            // Every icon in this table is expected at 32 by 32 pixels.
            QCOMPARE(as_button->iconSize(), QSize(32, 32));
            QVERIFY2(showsIcon(as_button, icon), qPrintable(icon));
        }
    }

    // The title gets the version at the first language load; the theme survives every language change and
    // is applied again once.
    void retranslationKeepsTheTheme()
    {
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tovrek QS"));
        QVERIFY(_window->buildPage(child<QWidget>(*_window, "p_sh_settings")));
        QComboBox* theme = child<QComboBox>(*_window, "comb_sh_settings_theme");
        theme->setCurrentIndex(1);
        // The spy is connected after the index is set to 1, so it only records emissions caused by
        // the language loads.
        QSignalSpy changed(theme, QOverload<int>::of(&QComboBox::currentIndexChanged));

        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tovrek QS версия 2.11.10"));
        QCOMPARE(theme->currentIndex(), 1);
        QCOMPARE(theme->currentText(), QStringLiteral("Тёмная"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toInt(), 1);
        // The spy may hold emissions with other indexes. Only emissions carrying 1, the dark
        // theme, are counted, and exactly one is allowed.
        int applied_dark = 0;
        for (const QList<QVariant>& emission : qAsConst(changed))
            applied_dark += emission.at(0).toInt() == 1 ? 1 : 0;
        QCOMPARE(applied_dark, 1);

        loadLanguage(QStringLiteral("en"));
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tovrek QS ver. 2.11.10"));
        QCOMPARE(theme->currentIndex(), 1);
        QCOMPARE(theme->currentText(), QStringLiteral("Dark"));
        QCOMPARE(button(*_window, "b_toggle_menu")->toolTip(), QStringLiteral("Toggle show/hide menu"));
    }

    void startsWithTheLinkClosedLooks()
    {
        // Before any link signal the connect button shows the disconnected icon but is not yet
        // painted red; red comes only from a closed-link signal or a palette change.
        QPushButton* connect = button(*_window, "b_connect_device");
        QVERIFY(showsIcon(connect, ":/ui/disconnected"));
        QVERIFY(buttonColour(connect) != QColor(Qt::red));
        QPushButton* pause = button(*_window, "b_toggle_scan_pause");
        QVERIFY(!pause->isEnabled());
        QVERIFY(buttonColourInAllGroups(pause, Qt::gray));
    }

    // Each row lists the signals to send in order, then the icon and colour expected on the
    // connect button and whether the pause button stays enabled.
    void linkPaintings_data()
    {
        QTest::addColumn<QList<ELink>>("signals_sent");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("pause_enabled");

        const QColor yellow(Qt::yellow), green(Qt::green), red(Qt::red);
        // Opening shows the refresh icon in yellow and leaves the pause button as it was.
        QTest::newRow("port opening")
            << QList<ELink>{ELink::PORT_OPENING} << ":/ui/refresh" << yellow << true;
        QTest::newRow("port opened") << QList<ELink>{ELink::PORT_OPENING, ELink::PORT_OPENED}
                                     << ":/ui/connected" << green << true;
        // A closed link paints red with the disconnected icon, and it alone disables the pause
        // button among the port and TCP signals.
        QTest::newRow("port closed") << QList<ELink>{ELink::PORT_OPENED, ELink::PORT_CLOSED}
                                     << ":/ui/disconnected" << red << false;
        QTest::newRow("tcp opening") << QList<ELink>{ELink::TCP_OPENING} << ":/ui/refresh" << yellow << true;
        QTest::newRow("tcp opened") << QList<ELink>{ELink::TCP_OPENING, ELink::TCP_OPENED} << ":/ui/connected"
                                    << green << true;
        QTest::newRow("tcp closed") << QList<ELink>{ELink::TCP_OPENED, ELink::TCP_CLOSED}
                                    << ":/ui/disconnected" << red << false;
        // The start-up paints the colour only; the icon stays.
        QTest::newRow("startup finished")
            << QList<ELink>{ELink::PORT_OPENING, ELink::STARTUP_FINISHED} << ":/ui/refresh" << green << true;
        // Reconnecting repaints yellow but does not enable the pause button again; the earlier
        // close has already disabled it.
        QTest::newRow("reconnecting")
            << QList<ELink>{ELink::PORT_CLOSED, ELink::RECONNECTING} << ":/ui/refresh" << yellow << false;
        // A port that opens after a reconnect paints green and connected, yet the pause button
        // stays disabled. Opening a link never re-enables it.
        QTest::newRow("reconnected") << QList<ELink>{ELink::PORT_CLOSED, ELink::RECONNECTING,
                                                     ELink::PORT_OPENED}
                                     << ":/ui/connected" << green << false;
        // A failed reconnect paints red with the disconnected icon and also leaves the pause
        // button disabled.
        QTest::newRow("failed to reconnect") << QList<ELink>{ELink::PORT_OPENED, ELink::FAILED_TO_RECONNECT}
                                             << ":/ui/disconnected" << red << false;
        // A loss is painted by the closed signal that follows it, not by itself.
        QTest::newRow("port lost alone")
            << QList<ELink>{ELink::PORT_OPENED, ELink::PORT_LOST} << ":/ui/connected" << green << true;
        QTest::newRow("tcp lost alone")
            << QList<ELink>{ELink::TCP_OPENED, ELink::TCP_LOST} << ":/ui/connected" << green << true;
    }

    void linkPaintings()
    {
        QFETCH(QList<ELink>, signals_sent);
        QFETCH(QString, icon);
        QFETCH(QColor, colour);
        QFETCH(bool, pause_enabled);

        // A running scan: the pause button is enabled and green until a closed link disables it.
        _window->slotScanPause(false);
        // Signals are sent in row order, and each later one repaints over what the earlier ones
        // left.
        for (ELink signal : signals_sent)
            emitLink(signal);

        QPushButton* connect = button(*_window, "b_connect_device");
        QVERIFY(showsIcon(connect, icon));
        QVERIFY(buttonColourInAllGroups(connect, colour));
        QPushButton* pause = button(*_window, "b_toggle_scan_pause");
        QCOMPARE(pause->isEnabled(), pause_enabled);
        // The pause button's colour follows its enabled state: green when enabled, gray when
        // disabled.
        QVERIFY(buttonColourInAllGroups(pause, pause_enabled ? QColor(Qt::green) : QColor(Qt::gray)));
    }

    // With no link open, a palette change paints the connect button as closed, once the change is handled.
    void paletteChangeRepaintsFromTheLinkState()
    {
        // The button is first painted blue with the refresh icon by hand, so the later repaint is
        // visible as a change.
        QPushButton* connect = button(*_window, "b_connect_device");
        ZCore::UtilityModules::UI::setButtonColor(connect, Qt::blue);
        connect->setIcon(QIcon(QStringLiteral(":/ui/refresh")));
        _window->setPalette(QPalette(Qt::darkCyan));
        // Straight after setPalette the button is still blue, which shows the repaint happens
        // later, once the change event is handled.
        QVERIFY(buttonColourInAllGroups(connect, Qt::blue));
        QTRY_VERIFY(buttonColourInAllGroups(connect, Qt::red));
        QVERIFY(showsIcon(connect, ":/ui/disconnected"));
    }

    void pauseToggle()
    {
        // The scan service of the current preset, whose pause state drives the pause button.
        ZData::Abstract::ASDataScan* scan = ZCore::AppConfigurator::instance().current()->ds();
        QVERIFY(scan);
        QPushButton* pause = button(*_window, "b_toggle_scan_pause");

        // Starting the scan through the service enables the button, paints it green and shows the
        // pause icon.
        scan->setScanPause(false, true);
        QVERIFY(pause->isEnabled());
        QVERIFY(buttonColourInAllGroups(pause, Qt::green));
        QVERIFY(showsIcon(pause, ":/ui/pause_scan"));

        // A click pauses the scan. The button then shows the resume icon and stays enabled and
        // green, unlike a pause the service reports.
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(scan->isPaused());
        QVERIFY(showsIcon(pause, ":/ui/resume_scan"));
        QVERIFY(pause->isEnabled());
        QVERIFY(buttonColourInAllGroups(pause, Qt::green));

        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!scan->isPaused());
        QVERIFY(showsIcon(pause, ":/ui/pause_scan"));
        QVERIFY(pause->isEnabled());

        // A pause the service reports itself disables the button.
        scan->setScanPause(true, true);
        QVERIFY(!pause->isEnabled());
        QVERIFY(buttonColourInAllGroups(pause, Qt::gray));
        QVERIFY(showsIcon(pause, ":/ui/resume_scan"));
    }

    void openMenuPageRefusesAnUnownedPage_data()
    {
        // Pages 0, 3, 13 and 20: the menu page, a scan page, the page shown at start and the last
        // page.
        QTest::addColumn<int>("page");
        QTest::newRow("menu") << 0;
        QTest::newRow("kmo scan") << 3;
        QTest::newRow("hx markers") << 13;
        QTest::newRow("about") << 20;
    }

    void openMenuPageRefusesAnUnownedPage()
    {
        QFETCH(int, page);
        QCOMPARE(_window->getMenuPageIdx(), 13);
        // In every row the index ends at 0, even when 13 (the page already shown) or 0 itself is
        // requested.
        _window->openMenuPage(page);
        QCOMPARE(_window->getMenuPageIdx(), 0);
    }

    void drawerKeepsThePage()
    {
        QStackedWidget* stack = pages(*_window);
        // The settings page is shown before the drawer is closed, so keeping 19 cannot be mistaken
        // for a default.
        stack->setCurrentIndex(19);
        QPushButton* menu = button(*_window, "b_toggle_menu");
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(stack->isHidden());
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(!stack->isHidden());
        QCOMPARE(_window->getMenuPageIdx(), 19);
    }

    // The window's connector starts the port scan once the first frame is painted, not while the window is
    // built, and opens window-modal from the connect button.
    void connectButtonOpensTheConnector()
    {
        // Stopping the scan and rebuilding the window makes the not-scanning check below about
        // this window, not about one built earlier.
        ZData::MDeviceID::instance().stopScan();
        _window.reset();
        _window = std::make_unique<MainWindow>();
        QVERIFY(!ZData::MDeviceID::instance().isScanning());
        // Scanning must start only after the window is exposed. QTRY then waits for the first
        // frame to be painted and the scan to begin.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        QTRY_VERIFY(ZData::MDeviceID::instance().isScanning());

        // The first dialog child of the window is taken as the connector; it exists but stays
        // hidden until the connect button is clicked.
        auto* connector = _window->findChild<QDialog*>();
        QVERIFY(connector);
        QVERIFY(!connector->isVisible());
        QTest::mouseClick(button(*_window, "b_connect_device"), Qt::LeftButton);
        QVERIFY(connector->isVisible());
        QCOMPARE(connector->windowModality(), Qt::WindowModal);
        connector->close();
    }

    void activationLeavesTheMinimizedState()
    {
        _window->setWindowState(_window->windowState() | Qt::WindowMinimized);
        // Activation must clear the minimized flag, not only raise the window.
        _window->slotActivateWindow();
        QVERIFY(!(_window->windowState() & Qt::WindowMinimized));
    }

    void showsItselfWithItsIcon()
    {
        // The window is expected visible right after construction, without the test calling show.
        QVERIFY(_window->isVisible());
        QVERIFY(!_window->windowIcon().isNull());
        // The window icon and the application icon resource are compared as 32-pixel images.
        QCOMPARE(_window->windowIcon().pixmap(32).toImage(), QIcon(":/app_icon").pixmap(32).toImage());
    }

    // Closing saves the profile and closes every window; the quit-time save is then skipped.
    void closingUnloadsTheSettingsAndClosesAllWindows()
    {
        // A second top-level widget, used to check that closing the main window closes other
        // windows too.
        QWidget other;
        other.show();
        // The capture must exist before close, so it records the closing and unloading lines.
        LogCapture log;
        QVERIFY(_window->close());

        QVERIFY(!_window->isVisible());
        QVERIFY(!other.isVisible());
        const QStringList lines = log.texts(QtInfoMsg);
        // Both lines must be logged, and the unloading line must come after the closing one.
        const int closing = lines.indexOf(QStringLiteral("MainWindow >> closing application.."));
        const int unloading = lines.indexOf(QStringLiteral("MSettings >> unloading current settings.."));
        QVERIFY(closing >= 0);
        QVERIFY(unloading > closing);

        // After clearing the log, a later save request must report that it was skipped because the
        // settings are already unloaded.
        log.clear();
        ZCore::MSettings::instance().requestImmediateSave();
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("MSettings >> requestImmediateSave skipped (already unloaded)")));
    }

private:
    // Replaced in each init and destroyed in each cleanup; connectButtonOpensTheConnector also
    // rebuilds it mid-test.
    std::unique_ptr<MainWindow> _window;
    // Set once in initTestCase and kept for the whole run.
    RecordingBoxPresenter* _boxes = nullptr;
};

// Creates the application object the widgets need and runs every private slot above as a test, in
// declaration order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
