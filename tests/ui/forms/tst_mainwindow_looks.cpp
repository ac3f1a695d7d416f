// The real main window with the two-port class loaded: every label and button of the two-port pages shows
// its whole text in English and Russian at the font resolution of the run (96 dpi here, 120 dpi in a child
// run of this program), the texts that follow a language load change with it, and every icon reads on the
// dark theme as well as on the light one while the buttons wear the same pictures in both.
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"
#include "support/WidgetLooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <cmath>
#include <memory>

using WidgetLooks::showsIcon;
using ZData::EDeviceClasses;

namespace {

const char* const DPI_VARIABLE = "QT_FONT_DPI";
const QList<const char*> PAGES{"p_menu_main", "p_hx_scan",     "p_hx_charts",
                               "p_hx_traces", "p_hx_markers",  "p_hx_calibration",
                               "p_sh_device", "p_sh_settings", "p_sh_about"};

void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

// Lets the zero-delay layout and fitting steps run.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Width the text takes and the width the widget gives it; a negative need for a widget not checked.
QPair<int, int> textRoom(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return {-1, 0};
        const QFontMetrics metrics(label->font());
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        if (label->wordWrap()) {
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, label->text());
            // Wrapped text fits when its lines fit the height the label has.
            return {needed.height() <= label->contentsRect().height() ? 0 : room + 1, room};
        }
        return {metrics.size(Qt::TextShowMnemonic, label->text()).width(), room};
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || button->text().isEmpty())
        return {-1, 0};
    const QFontMetrics metrics(button->font());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(button))
        return {button->sizeHint().width(), button->width()};
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const int room = button->style()->subElementRect(contents, &option, button).width();
    return {metrics.size(Qt::TextShowMnemonic, button->text()).width() + icon, room};
}

// Each label and button of the page whose text is cut: narrower than its text, or reaching out of the
// visible part of its scroll area.
QStringList cutTexts(QWidget* page, const QString& language)
{
    QStringList faults;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(page))
            continue;
        const QPair<int, int> room = textRoom(widget);
        if (room.first < 0)
            continue;
        const QString text = qobject_cast<QLabel*>(widget) ? static_cast<QLabel*>(widget)->text()
                                                           : static_cast<QAbstractButton*>(widget)->text();
        const QString where = QStringLiteral("%1 %2/%3 \"%4\"")
                                  .arg(language, page->objectName(), widget->objectName(),
                                       QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')));
        if (room.first > room.second)
            faults << QStringLiteral("%1 needs %2 px, has %3").arg(where).arg(room.first).arg(room.second);
        for (QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (!area)
                continue;
            const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
            if (shown.left() < 0 || shown.right() >= area->viewport()->width())
                faults << QStringLiteral("%1 lies at %2..%3 outside the visible 0..%4")
                              .arg(where)
                              .arg(shown.left())
                              .arg(shown.right())
                              .arg(area->viewport()->width() - 1);
            break;
        }
    }
    return faults;
}

// Relative luminance of a colour (sRGB, as the usual contrast ratio defines it).
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The least contrast at which a part of a drawing stands out from its background.
constexpr double LEAST_CONTRAST = 3.0;
// The share of a drawing's pixels that must stand out for it to read: a halo that only outlines the strokes
// on one background is enough, a drawing that melts into it is not.
constexpr double LEAST_SHARE = 0.2;

// Share of the icon's drawn pixels (at least half opaque) that, laid on the background, stand out from it.
double standingOutShare(const QString& path, int side, const QColor& background)
{
    const QImage image =
        QIcon(path).pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int drawn = 0;
    int standing_out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double alpha = qAlpha(pixel) / 255.0;
            if (alpha < 0.5)
                continue;
            ++drawn;
            const QColor laid(qRed(pixel) + qRound(background.red() * (1.0 - alpha)),
                              qGreen(pixel) + qRound(background.green() * (1.0 - alpha)),
                              qBlue(pixel) + qRound(background.blue() * (1.0 - alpha)));
            if (contrastRatio(laid, background) >= LEAST_CONTRAST)
                ++standing_out;
        }
    return drawn > 0 ? double(standing_out) / drawn : 0.0;
}

// The ":/ui/<name>" icons, by their plain names.
QStringList iconPaths()
{
    QStringList paths;
    for (const QString& name : QDir(QStringLiteral(":/ui")).entryList(QDir::Files, QDir::Name))
        if (!name.endsWith(QLatin1String(".svg")))
            paths << QStringLiteral(":/ui/") + name;
    return paths;
}

// Each icon, size and background at which the icon does not read.
QStringList unreadableIcons(const QList<QColor>& backgrounds, const QSet<int>& sides)
{
    QStringList faults;
    for (const QString& path : iconPaths())
        for (int side : sides)
            for (const QColor& background : backgrounds) {
                const double share = standingOutShare(path, side, background);
                if (share < LEAST_SHARE)
                    faults << QStringLiteral("%1 at %2 px on %3: %4 of its pixels stand out")
                                  .arg(path)
                                  .arg(side)
                                  .arg(background.name())
                                  .arg(share, 0, 'f', 2);
            }
    return faults;
}

} // namespace

class TestMainWindowLooks : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;

    QComboBox* themeSelector() const
    {
        return _window->findChild<QComboBox*>(QStringLiteral("comb_sh_settings_theme"));
    }

    // The icon sizes of the push buttons built so far that wear an icon (the others are the toolkit's own,
    // such as the clear buttons of line edits).
    QSet<int> iconSides() const
    {
        QSet<int> sides;
        for (QPushButton* button : _window->findChildren<QPushButton*>())
            if (!button->icon().isNull())
                sides << button->iconSize().width();
        return sides;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        const int dpi = qEnvironmentVariableIntValue(DPI_VARIABLE);
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), dpi);
        RecordingBoxPresenter::install();
        // As at start-up: the Fusion style with the application's style sheet, every page controller.
        QApplication::setStyle(QStringLiteral("Fusion"));
        ZCore::UtilityModules::UI::loadStyleSheet(QStringLiteral(":/styles/default.qss"));
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        _window = UIHarness::build(
            [](MainWindow& window) { UI::UIConfig::PgControllersRepo::instance().populateLists(&window); });
        _window->setSelectionDelay(600000);
        _window->resize(1200, 900);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        UIHarness::loadDefault();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        settle();
    }

    void cleanupTestCase()
    {
        loadLanguage(QStringLiteral("en"));
        _window.reset();
    }

    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ru") << QStringLiteral("ru");
    }

    void textsFit()
    {
        QFETCH(QString, language);
        loadLanguage(language);
        QStackedWidget* stack = UIHarness::stack(*_window);
        QStringList faults;
        for (const char* name : PAGES) {
            QWidget* page = UIHarness::page(*_window, name);
            QVERIFY2(page, name);
            stack->setCurrentWidget(page);
            settle();
            faults << cutTexts(page, language);
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("at %1 dpi:\n").arg(qEnvironmentVariable(DPI_VARIABLE)) +
                            faults.join(QLatin1Char('\n'))));
        // The stack keeps its designed width where the texts leave room.
        QVERIFY(stack->width() >= 410);
    }

    // The same at 120 dpi, where the fonts are a quarter larger, in a child run of this program.
    void textsFitAt120Dpi()
    {
        if (qEnvironmentVariableIntValue(DPI_VARIABLE) == 120)
            QSKIP("the child run itself");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(DPI_VARIABLE), QStringLiteral("120"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("textsFit")});
        QVERIFY(child.waitForFinished(240000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // The kit file label of the calibration page and the serial tab of the connector follow a load.
    void languageLoadRenames()
    {
        auto* kit_file = _window->findChild<QLabel*>(QStringLiteral("l_hx_calib_kit_file_name"));
        auto* tabs = _window->findChild<QTabWidget*>(QStringLiteral("transport_tabs"));
        QVERIFY(kit_file && tabs);
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(kit_file->text(), QStringLiteral("no file"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Serial"));
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(kit_file->text(), QStringLiteral("нет файла"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Последовательный порт"));
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(kit_file->text(), QStringLiteral("no file"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Serial"));
    }

    // Every icon stands out from the button and window colours of either theme, and from the state colours
    // of the title-bar buttons, at each size the buttons show them.
    void iconsReadInBothThemes()
    {
        QComboBox* theme = themeSelector();
        QVERIFY(theme);
        const QSet<int> sides = iconSides();
        QVERIFY(!sides.isEmpty());
        QVERIFY(iconPaths().size() > 20);
        QStringList faults = unreadableIcons({Qt::green, Qt::red, Qt::yellow, Qt::gray}, sides);
        for (int index : {0, 1}) {
            theme->setCurrentIndex(index);
            settle();
            const QPalette palette = QApplication::palette();
            faults << unreadableIcons({palette.color(QPalette::Button), palette.color(QPalette::Window)},
                                      sides);
        }
        theme->setCurrentIndex(0);
        settle();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A mid-grey drawing without a halo reads on the light theme only; the measure above tells so.
    void greyIconOnTheDarkThemeDoesNotRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("grey.svg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
                   "<path d='M5 12h14M12 5v14' stroke='#5a5a5a' stroke-width='2'/></svg>");
        file.close();
        QVERIFY(standingOutShare(path, 28, QColor(239, 239, 239)) >= LEAST_SHARE);
        QVERIFY(standingOutShare(path, 28, QColor(53, 53, 53)) < LEAST_SHARE);
    }

    // In both themes the buttons wear the pictures of the paths the forms and the code give them, those of a
    // page built while the dark theme is on included.
    void buttonsWearTheirIconsInBothThemes()
    {
        QComboBox* theme = themeSelector();
        QVERIFY(theme);
        QWidget* traces = UIHarness::page(*_window, "p_tq_traces");
        QVERIFY(traces);
        QVERIFY(!_window->getUi()->isPageBuilt(traces));
        QAbstractButton* back = nullptr;
        for (QAbstractButton* button :
             UIHarness::page(*_window, "p_hx_scan")->findChildren<QAbstractButton*>())
            if (showsIcon(button, QStringLiteral(":/ui/arrow_left")))
                back = button;
        QVERIFY(back);
        QList<QPair<QAbstractButton*, QString>> worn{
            {_window->findChild<QAbstractButton*>(QStringLiteral("b_do_screenshot")), ":/ui/screenshot"},
            {_window->findChild<QAbstractButton*>(QStringLiteral("b_toggle_menu")), ":/ui/menu_drawer"},
            {back, ":/ui/arrow_left"}};
        for (int index : {1, 0, 1}) {
            theme->setCurrentIndex(index);
            settle();
            if (!_window->getUi()->isPageBuilt(traces)) {
                QVERIFY(_window->buildPage(traces));
                settle();
                for (const auto& [name, path] : {std::pair{"b_tq_trace_save_file", ":/ui/save"},
                                                 std::pair{"b_tq_trace_load_file", ":/ui/open_file"},
                                                 std::pair{"b_tq_remove_traces", ":/ui/remove_all"}})
                    worn.append(
                        {traces->findChild<QAbstractButton*>(QLatin1String(name)), QLatin1String(path)});
            }
            for (const auto& [button, path] : qAsConst(worn))
                QVERIFY2(button && showsIcon(button, path),
                         qPrintable(QStringLiteral("%1 in theme %2").arg(path).arg(index)));
        }
        theme->setCurrentIndex(0);
        settle();
    }
};

int main(int argc, char** argv)
{
    // Fonts follow this resolution: the run sets it rather than taking the platform's.
    if (!qEnvironmentVariableIsSet(DPI_VARIABLE))
        qputenv(DPI_VARIABLE, "96");
    QApplication app(argc, argv);
    TestMainWindowLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_looks.moc"
