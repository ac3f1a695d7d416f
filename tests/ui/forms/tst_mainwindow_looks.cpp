// The real main window with the two-port class loaded: every label and button of the two-port pages shows
// its whole text in English and Russian at the font resolution of the run (96 dpi here, 120 dpi in a child
// run of this program), the texts that follow a language load change with it, and the title-bar and back
// icons read on the dark theme as well as on the light one.
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "ui/components/ThemeIcons.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

using Ui::Components::ThemeIcons;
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

double luminance(const QColor& colour)
{
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

// Mean luminance of the icon's drawn pixels.
double iconLuminance(const QAbstractButton* button)
{
    const QImage image =
        button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alphaF() < 0.5)
                continue;
            sum += luminance(pixel);
            ++count;
        }
    return count > 0 ? sum / count : -1.0;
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

    // The screenshot and menu buttons of the title bar and the back button of the scan page.
    QList<QAbstractButton*> themedButtons() const
    {
        QList<QAbstractButton*> buttons{
            _window->findChild<QAbstractButton*>(QStringLiteral("b_do_screenshot")),
            _window->findChild<QAbstractButton*>(QStringLiteral("b_toggle_menu"))};
        for (QAbstractButton* button :
             UIHarness::page(*_window, "p_hx_scan")->findChildren<QAbstractButton*>())
            if (ThemeIcons::nameOf(button) == QStringLiteral("arrow_left"))
                buttons << button;
        return buttons;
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

    // Under either theme the icons stand out from the window's background; a theme change swaps them.
    void iconsReadInBothThemes()
    {
        QComboBox* theme = themeSelector();
        QVERIFY(theme);
        const QList<QAbstractButton*> buttons = themedButtons();
        QCOMPARE(buttons.size(), 3);
        QList<QImage> light_images;
        for (int index : {0, 1, 0}) {
            theme->setCurrentIndex(index);
            settle();
            QCOMPARE(ThemeIcons::isDark(), index == 1);
            const double background = luminance(_window->palette().color(QPalette::Window));
            for (int i = 0; i < buttons.size(); ++i) {
                QAbstractButton* button = buttons.at(i);
                const double icon = iconLuminance(button);
                QVERIFY2(icon >= 0.0 && std::abs(icon - background) >= 0.4,
                         qPrintable(QStringLiteral("%1 in theme %2: icon %3, background %4")
                                        .arg(button->objectName())
                                        .arg(index)
                                        .arg(icon)
                                        .arg(background)));
                const QImage image = button->icon().pixmap(button->iconSize()).toImage();
                if (light_images.size() < buttons.size())
                    light_images << image;
                else if (index == 1)
                    QVERIFY(image != light_images.at(i));
                else
                    QCOMPARE(image, light_images.at(i));
            }
        }
    }

    // A page built while the dark theme is on wears the dark pictures of the form's icons, and a switch back
    // to light swaps them like the others.
    void pageBuiltUnderTheDarkThemeWearsItsIcons()
    {
        QWidget* traces = UIHarness::page(*_window, "p_tq_traces");
        QVERIFY(traces);
        QVERIFY(!_window->getUi()->isPageBuilt(traces));
        QComboBox* theme = themeSelector();
        theme->setCurrentIndex(1);
        settle();
        QVERIFY(_window->buildPage(traces));
        settle();
        QList<QAbstractButton*> buttons;
        for (const char* name : {"b_tq_trace_save_file", "b_tq_trace_load_file", "b_tq_remove_traces"})
            buttons << traces->findChild<QAbstractButton*>(QLatin1String(name));
        // Each wears the current theme's picture of its name.
        const auto wearsThemeIcon = [](QAbstractButton* button) {
            const QString name = button ? ThemeIcons::nameOf(button) : QString();
            return !name.isEmpty() && button->icon().cacheKey() == ThemeIcons::icon(name).cacheKey();
        };
        for (int index : {1, 0}) {
            theme->setCurrentIndex(index);
            settle();
            QCOMPARE(ThemeIcons::isDark(), index == 1);
            for (QAbstractButton* button : qAsConst(buttons))
                QVERIFY2(wearsThemeIcon(button),
                         button ? qPrintable(button->objectName()) : "missing button");
        }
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
