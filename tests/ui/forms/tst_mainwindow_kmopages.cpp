// The generated main window form on a plain window: the spectrum scan, generator and charts pages, their
// widgets and layouts, the fixed combo box items in both languages, the initial states and the generator's
// options stack.
#include "ui/components/ZFreqLineEdit.h"
#include "ui/forms/MainWindowUi.h"

#include "support/FormProbe.h"

#include "support/WidgetLooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// One widget of the three pages: where it sits and what it looks like.
struct FormRow {
    // Object name that formContract looks up with findChild on the window, and also the QtTest row
    // name for this entry.
    const char* name;
    // Compared with the exact class name from the meta-object, so a subclass of the expected class
    // does not match.
    const char* cls;
    // Index in nav_bar_menu of the page the widget belongs to: 3 for scan, 4 for generator, 7 for
    // charts.
    int page;
    const char* holder; // the layout, stack or scroll area that holds the widget
    QList<int> cell;    // grid: row, column, row span, column span; box layout or stack: index
    // Expected isEnabled() right after set-up; the generator's power combo, frequency field and
    // remove button start disabled.
    bool enabled;
    int points;         // 0: the widget sets no font of its own
    const char* policy; // horizontal/vertical[/horizontal stretch]
    const char* widths; // minimum,maximum
    int maxLength;      // -1: not a line edit
    // Whether the line edit shows its clear button; only read for line edits.
    bool clear;
    // Qt resource path of the button's icon; empty means the button must have no icon, and any
    // non-button, non-combo row must leave it empty.
    const char* icon;
    // Side of the square icon size; for combo boxes it is checked only when above zero, so 0 means
    // not checked there.
    int iconSize;
    const char* english; // label or button text; a combo box's items joined by "|"
    // Expected text after switching to Russian, in the same form as the English column.
    const char* russian;
};

// Namespaced class name as the meta-object reports it, shared by the five frequency field rows.
const char* const kFreq = "Ui::Components::ZFreqLineEdit";
// Minimum 0 and QWIDGETSIZE_MAX as maximum, the widths a widget has when the form sets no width
// limits.
const char* const kAny = "0,16777215";
// The page widgets and their scroll areas are capped at 410 pixels wide.
const char* const kPage = "0,410";
// The scroll areas' content widgets are capped at 406 pixels, narrower than the page width used by
// the pages and scroll areas.
const char* const kContent = "0,406";

// clang-format off
const QList<FormRow> kRows{
    // Scan page.
    {"p_kmo_scan", "QWidget", 3, "nav_bar_menu", {3}, true, 14, "Preferred/Preferred", kPage, -1, false, "", 0, "", ""},
    {"scrollArea_5", "QScrollArea", 3, "gridLayout_5", {0, 0, 1, 1}, true, 14, "Expanding/Expanding", kPage, -1, false, "", 0, "", ""},
    {"scrollAreaWidgetContents_5", "QWidget", 3, "scrollArea_5", {}, true, 14, "Preferred/Preferred", kContent, -1, false, "", 0, "", ""},
    {"label_45", "QLabel", 3, "gridLayout_21", {0, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Start:", "Старт:"},
    {"le_kmo_scan_start", kFreq, 3, "gridLayout_21", {0, 1, 1, 3}, true, 14, "Expanding/Fixed", kAny, 20, true, "", 0, "", ""},
    {"label_50", "QLabel", 3, "gridLayout_21", {0, 4, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "MHz", "МГц"},
    {"label_60", "QLabel", 3, "gridLayout_21", {1, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Stop:", "Стоп:"},
    {"le_kmo_scan_stop", kFreq, 3, "gridLayout_21", {1, 1, 1, 3}, true, 14, "Expanding/Fixed", kAny, 20, true, "", 0, "", ""},
    {"label_32", "QLabel", 3, "gridLayout_21", {1, 4, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "MHz", "МГц"},
    {"label_44", "QLabel", 3, "gridLayout_21", {2, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Center:", "Центр:"},
    {"le_kmo_scan_center", kFreq, 3, "gridLayout_21", {2, 1, 1, 3}, true, 14, "Expanding/Fixed", kAny, 20, true, "", 0, "", ""},
    {"label_47", "QLabel", 3, "gridLayout_21", {2, 4, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "MHz", "МГц"},
    {"label_59", "QLabel", 3, "gridLayout_21", {3, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Span:", "Спан:"},
    {"le_kmo_scan_span", kFreq, 3, "gridLayout_21", {3, 1, 1, 3}, true, 14, "Expanding/Fixed", kAny, 20, true, "", 0, "", ""},
    {"label_48", "QLabel", 3, "gridLayout_21", {3, 4, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "MHz", "МГц"},
    {"label_46", "QLabel", 3, "gridLayout_21", {4, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "BW:", "Полоса\nПЧ:"},
    {"comb_kmo_scan_band", "QComboBox", 3, "gridLayout_21", {4, 1, 1, 1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "", ""},
    {"label_68", "QLabel", 3, "gridLayout_21", {5, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Scan\nmode:", "Режим\nскан.:"},
    {"comb_kmo_scan_mode", "QComboBox", 3, "gridLayout_21", {5, 1, 1, 1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "Speed|Precision", "Скорость|Точность"},
    {"label_kmo_scan_rfi", "QLabel", 3, "gridLayout_21", {6, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "RF\ninput:", "ВЧ\nвход:"},
    {"comb_kmo_scan_rfi", "QComboBox", 3, "gridLayout_21", {6, 1, 1, 1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "", ""},
    // Generator page and its options stack.
    {"p_kmo_generator", "QWidget", 4, "nav_bar_menu", {4}, true, 14, "Preferred/Preferred", kPage, -1, false, "", 0, "", ""},
    {"scrollArea_6", "QScrollArea", 4, "gridLayout_6", {0, 0, 1, 1}, true, 14, "Expanding/Expanding", kPage, -1, false, "", 0, "", ""},
    {"scrollAreaWidgetContents_6", "QWidget", 4, "scrollArea_6", {}, true, 14, "Preferred/Preferred", kContent, -1, false, "", 0, "", ""},
    {"label_78", "QLabel", 4, "gridLayout_10", {0, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Mode: ", "Режим: "},
    {"comb_kmo_gen_mode", "QComboBox", 4, "gridLayout_10", {0, 1, 1, 1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "Disabled|Point|S21", "Выключен|Точка|S21"},
    {"label_77", "QLabel", 4, "gridLayout_10", {1, 0, 1, 1}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Output power: ", "Мощность: "},
    {"comb_kmo_gen_rfo", "QComboBox", 4, "gridLayout_10", {1, 1, 1, 1}, false, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "", ""},
    {"line_5", "QFrame", 4, "verticalLayout_31", {1}, true, 0, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"sw_kmo_gen_options", "QStackedWidget", 4, "verticalLayout_31", {2}, true, 14, "Fixed/Preferred", "386,386", -1, false, "", 0, "", ""},
    {"p_kmo_gen_freq", "QWidget", 4, "sw_kmo_gen_options", {0}, true, 0, "Preferred/Preferred", kAny, -1, false, "", 0, "", ""},
    {"l_kmo_gen_freq_title", "QLabel", 4, "horizontalLayout_41", {0}, true, 14, "Fixed/Preferred", kAny, -1, false, "", 0, "Frequency: ", "Частота: "},
    {"le_kmo_gen_target_freq", kFreq, 4, "horizontalLayout_41", {1}, false, 14, "Fixed/Fixed", "100,100", 20, false, "", 0, "", ""},
    {"l_kmo_gen_freq_units", "QLabel", 4, "horizontalLayout_41", {2}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "MHz", "МГц"},
    {"p_kmo_gen_calib", "QWidget", 4, "sw_kmo_gen_options", {1}, true, 0, "Preferred/Preferred", kAny, -1, false, "", 0, "", ""},
    {"b_kmo_gen_do_through", "QPushButton", 4, "horizontalLayout_42", {0}, true, 14, "Minimum/Fixed", kAny, -1, false, "", 0, "Through", "Перемычка"},
    {"b_kmo_gen_remove_through", "QPushButton", 4, "horizontalLayout_42", {1}, false, 14, "Fixed/Fixed", kAny, -1, false, ":/ui/remove", 28, "", ""},
    // Charts page: the page and its scroll area inherit the page stack's font.
    {"p_kmo_charts", "QWidget", 7, "nav_bar_menu", {7}, true, 0, "Preferred/Preferred", kPage, -1, false, "", 0, "", ""},
    {"scrollArea_3", "QScrollArea", 7, "gridLayout_3", {0, 0, 1, 1}, true, 0, "Expanding/Expanding", kPage, -1, false, "", 0, "", ""},
    {"scrollAreaWidgetContents_15", "QWidget", 7, "scrollArea_3", {}, true, 0, "Preferred/Preferred", kContent, -1, false, "", 0, "", ""},
    {"label_515", "QLabel", 7, "horizontalLayout_40", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Configuration:", "Конфигурация:"},
    {"comb_kmo_plots_arrangement_", "QComboBox", 7, "horizontalLayout_40", {2}, true, 14, "Fixed/Fixed", "0,60", -1, false, "", 36, "", ""},
    {"line_10", "QFrame", 7, "verticalLayout_32", {1}, true, 0, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"label_kmo_power_min", "QLabel", 7, "horizontalLayout_kmo_power_min", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Power min (dBm):", "Мин. мощность (дБм):"},
    {"sb_kmo_power_min", "QSpinBox", 7, "horizontalLayout_kmo_power_min", {1}, true, 14, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"label_kmo_power_max", "QLabel", 7, "horizontalLayout_kmo_power_max", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Power max (dBm):", "Макс. мощность (дБм):"},
    {"sb_kmo_power_max", "QSpinBox", 7, "horizontalLayout_kmo_power_max", {1}, true, 14, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"line_9", "QFrame", 7, "verticalLayout_32", {5}, true, 0, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"l_kmo_wfall_title", "QLabel", 7, "horizontalLayout_51", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Wfall:", "ЧВД:"},
    {"comb_kmo_wfall", "QComboBox", 7, "horizontalLayout_51", {1}, true, 14, "Preferred/Fixed", "150,16777215", -1, false, "", 0, "Disabled|Enabled", "Выключена|Включена"},
    {"line_18", "QFrame", 7, "verticalLayout_32", {7}, true, 0, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"label_kmo_wfall_mode_palette", "QLabel", 7, "horizontalLayout_46", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Palette:", "Палитра:"},
    {"comb_kmo_paletteWFall", "QComboBox", 7, "horizontalLayout_46", {1}, true, 14, "Expanding/Fixed/10", "200,200", -1, false, "", 0, "Standard|High contrast|Green", "Стандарт|Высокий контраст|Зелёный"},
    {"label_kmo_wfall_scale", "QLabel", 7, "horizontalLayout_50", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Scale:", "Масштаб:"},
    {"comb_kmo_wfall_scale", "QComboBox", 7, "horizontalLayout_50", {1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "20 dB|30 dB|40 dB|50 dB", "20 дБ|30 дБ|40 дБ|50 дБ"},
    {"label_kmo_wfall_mode_speed", "QLabel", 7, "horizontalLayout_49", {0}, true, 14, "Preferred/Preferred", kAny, -1, false, "", 0, "Speed:", "Скорость:"},
    {"comb_kmo_wfall_mode_speed", "QComboBox", 7, "horizontalLayout_49", {1}, true, 14, "Preferred/Fixed", kAny, -1, false, "", 0, "Normal|High|Very high", "Нормальная|Высокая|Очень высокая"},
    {"line_11", "QFrame", 7, "verticalLayout_274", {0}, true, 0, "Minimum/Fixed", kAny, -1, false, "", 0, "", ""},
    {"label_316", "QLabel", 7, "verticalLayout_274", {1}, true, 16, "Preferred/Preferred", kAny, -1, false, "", 0, "Traces", "Трассы"},
    {"b_kmo_show_traces", "QPushButton", 7, "horizontalLayout_254", {0}, true, 14, "Minimum/Fixed", kAny, -1, false, ":/ui/shown", 28, " Show all", " Показать все"},
    {"b_kmo_hide_traces", "QPushButton", 7, "horizontalLayout_254", {1}, true, 14, "Minimum/Fixed", kAny, -1, false, ":/ui/hidden", 28, " Hide all", " Скрыть все"},
};
// clang-format on

const QMap<QSizePolicy::Policy, QString> kPolicyNames{
    {QSizePolicy::Fixed, "Fixed"},         {QSizePolicy::Minimum, "Minimum"},
    {QSizePolicy::Maximum, "Maximum"},     {QSizePolicy::Preferred, "Preferred"},
    {QSizePolicy::Expanding, "Expanding"}, {QSizePolicy::MinimumExpanding, "MinimumExpanding"},
    {QSizePolicy::Ignored, "Ignored"}};

// Renders a widget's size policy in the table's "horizontal/vertical[/stretch]" form so one string
// comparison covers all of it.
QString policyText(const QWidget* widget)
{
    // All seven QSizePolicy::Policy values are in kPolicyNames, so each half always gets a name.
    const QSizePolicy policy = widget->sizePolicy();
    QString text = kPolicyNames.value(policy.horizontalPolicy()) + QLatin1Char('/') +
                   kPolicyNames.value(policy.verticalPolicy());
    // The stretch is appended only when nonzero, and vertical stretch is never included; for
    // example, Expanding, Fixed and stretch 10 give "Expanding/Fixed/10", while stretch 0 gives
    // just "Expanding/Fixed".
    if (policy.horizontalStretch() != 0)
        text += QLatin1Char('/') + QString::number(policy.horizontalStretch());
    return text;
}

// The text a widget shows: label and button text, all items of a combo box.
QString shownText(const QWidget* widget)
{
    // Anything that is not a label, button or combo box gives an empty string, which is why the
    // frequency fields, frames and pages have "" in both language columns.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    // An empty combo box also gives "", so the combos that start empty compare equal to "" in both
    // languages.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Items are joined in index order, e.g. "Speed|Precision", so the table also pins the item
        // order that later tests treat as values.
        return items.join(QLatin1Char('|'));
    }
    return QString();
}

} // namespace

// QtTest object for the scan, generator and charts pages. init and cleanup build and discard the
// form around every test function and every data row, so a test that changes widgets, languages or
// the window never affects the next one.
class TestMainWindowKmoPages : public QObject, protected FormProbe::FormTest<Ui::MainWindow> {
    Q_OBJECT

private:
    // A page counts as on itself.
    int pageOf(const QWidget* widget) const
    {
        // A page is a direct child of nav_bar_menu, so its own index is its page; any deeper
        // widget is resolved through FormProbe::pageOf.
        const int index = _ui->nav_bar_menu->indexOf(const_cast<QWidget*>(widget));
        return index >= 0 ? index : FormProbe::pageOf(_ui->nav_bar_menu, widget);
    }

    // Where the widget sits in its holder: a grid cell, a box or stack index, or the scroll area's widget.
    QList<int> placeIn(QObject* holder, QWidget* widget) const
    {
        // The grid case must come before the generic QLayout case because a QGridLayout is also a
        // QLayout and would otherwise yield only a flat index.
        if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
            const int index = grid->indexOf(widget);
            // A widget missing from the grid gives {-1}, which no table row expects, so the
            // comparison fails with a readable value.
            if (index < 0)
                return {-1};
            int row = -1, column = -1, row_span = 0, column_span = 0;
            // Outputs are preset so a failed lookup still yields defined numbers; e.g. the start
            // field gives {0, 1, 1, 3}: row 0, column 1, one row, three columns.
            grid->getItemPosition(index, &row, &column, &row_span, &column_span);
            return {row, column, row_span, column_span};
        }
        if (auto* box = qobject_cast<QLayout*>(holder))
            return {box->indexOf(widget)};
        if (auto* stack = qobject_cast<QStackedWidget*>(holder))
            return {stack->indexOf(widget)};
        // A scroll area holds exactly one widget, so the match is the empty list that the content
        // widget rows expect, and a mismatch gives {-1}.
        if (auto* scroll = qobject_cast<QScrollArea*>(holder))
            return scroll->widget() == widget ? QList<int>{} : QList<int>{-1};
        // {-2} marks a holder of a type not handled here, distinct from a widget absent from a
        // known holder.
        return {-2};
    }

    // The six combo boxes whose items the form creates; the index is the value the controllers pass on.
    QList<QComboBox*> fixedCombos() const
    {
        // The order matters: retranslationKeepsEveryIndex pairs each combo by position with its
        // expected text list.
        return {_ui->comb_kmo_scan_mode,    _ui->comb_kmo_gen_mode,    _ui->comb_kmo_wfall,
                _ui->comb_kmo_paletteWFall, _ui->comb_kmo_wfall_scale, _ui->comb_kmo_wfall_mode_speed};
    }

private slots:
    // QtTest calls init before each test function and before each data row of a data-driven one,
    // so every check starts on a freshly built form.
    void init() { setUpForm(); }

    void cleanup() { tearDownForm(); }

    // One data row per kRows entry, carrying its index so the test can read the whole entry back
    // from the table.
    void formContract_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < kRows.size(); ++i)
            QTest::newRow(kRows.at(i).name) << i;
    }

    // Checks a single table entry against the live widget: type, page and placement first, then
    // state, looks, kind-specific properties and finally the text in both languages.
    void formContract()
    {
        QFETCH(int, row);
        const FormRow& expected = kRows.at(row);

        auto* widget = _window->findChild<QWidget*>(QLatin1String(expected.name));
        QVERIFY(widget);
        // QCOMPARE on two C strings compares their contents, so this is a name comparison, not a
        // pointer comparison.
        QCOMPARE(widget->metaObject()->className(), expected.cls);
        QCOMPARE(pageOf(widget), expected.page);
        auto* holder = _window->findChild<QObject*>(QLatin1String(expected.holder));
        // The holder is found by object name as any QObject, because it may be a layout, a stacked
        // widget or a scroll area.
        QVERIFY2(holder, expected.holder);
        QCOMPARE(placeIn(holder, widget), expected.cell);

        // isEnabled also reflects disabled ancestors; no ancestor is disabled here, so this tests
        // each widget's own flag.
        QCOMPARE(widget->isEnabled(), expected.enabled);
        // Nothing is hidden by the form; a stack hides the pages it does not show.
        auto* stack = qobject_cast<QStackedWidget*>(holder);
        // Widgets in a stack are expected hidden exactly when they are not its current page, e.g.
        // p_kmo_gen_calib is hidden while index 0 is shown; every other widget must not be hidden.
        QCOMPARE(widget->isHidden(), stack && stack->currentWidget() != widget);
        QVERIFY(widget->toolTip().isEmpty());
        QVERIFY(widget->styleSheet().isEmpty());
        // WA_SetFont is set only when a widget has an explicit font, so rows with 0 points must
        // inherit theirs, like the charts page and its scroll area.
        QCOMPARE(widget->testAttribute(Qt::WA_SetFont), expected.points > 0);
        if (expected.points > 0)
            QCOMPARE(widget->font().pointSize(), expected.points);
        QCOMPARE(policyText(widget), QLatin1String(expected.policy));
        // Both limits are compared in one "min,max" string, e.g. a fixed-width field reads
        // "100,100".
        QCOMPARE(QStringLiteral("%1,%2").arg(widget->minimumWidth()).arg(widget->maximumWidth()),
                 QLatin1String(expected.widths));

        // ZFreqLineEdit is checked here as a QLineEdit; all five frequency rows carry maxLength
        // 20.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->maxLength(), expected.maxLength);
            QCOMPARE(edit->isClearButtonEnabled(), expected.clear);
            QCOMPARE(edit->cursorMoveStyle(), Qt::LogicalMoveStyle);
            QVERIFY(edit->text().isEmpty());
            // A validator set by the form would be visible here; the fields must start with none,
            // so any input checking lies outside the form.
            QVERIFY(!edit->validator());
        } else {
            // Keeps the table consistent: a length other than -1 on a row that is not a line edit
            // is an error in the table itself.
            QCOMPARE(expected.maxLength, -1);
        }

        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // The resource path is non-empty, so the button must show that icon at the given size.
            if (*expected.icon) {
                QCOMPARE(button->iconSize(), QSize(expected.iconSize, expected.iconSize));
                QVERIFY2(WidgetLooks::showsIcon(button, QLatin1String(expected.icon)), expected.icon);
            } else {
                QVERIFY(button->icon().isNull());
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QVERIFY(!combo->isEditable());
            // Only the charts arrangement combo sets an icon size (36), so the size is compared
            // only when the table asks for one.
            if (expected.iconSize > 0)
                QCOMPARE(combo->iconSize(), QSize(expected.iconSize, expected.iconSize));
        } else {
            QVERIFY(!*expected.icon);
        }

        // Both languages are checked on the same widget in turn, so a text that is missing in one
        // translation or fails to switch back shows up here.
        useLanguage(QStringLiteral("en"));
        // The table stores UTF-8 literals, so both columns are decoded the same way before
        // comparing.
        QCOMPARE(shownText(widget), QString::fromUtf8(expected.english));
        useLanguage(QStringLiteral("ru"));
        QCOMPARE(shownText(widget), QString::fromUtf8(expected.russian));
    }

    // The page layouts: the charts page's header gap is 6 where the other pages have 15, and its content has
    // no margins.
    void pageLayouts_data()
    {
        // Each row describes one page: its outer grid, its scroll area and the vertical box inside
        // that scroll area.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<int>>("grid");    // horizontal spacing, vertical spacing
        QTest::addColumn<int>("frame");          // frame shape of the scroll area
        QTest::addColumn<QList<int>>("content"); // spacing, margins left, top, right, bottom
        QTest::addColumn<QStringList>("items");  // object names of the content items; "|" for a spacer
        // One stretch factor per content item, in the same order as the item names.
        QTest::addColumn<QList<int>>("stretches");

        // Scan content: the label grid followed by a spacer with stretch 1, which takes all the
        // spare height.
        QTest::newRow("scan") << "p_kmo_scan" << QList<int>{0, 15} << int(QFrame::NoFrame)
                              << QList<int>{15, 10, 10, 10, 5} << QStringList{"gridLayout_21", "|"}
                              << QList<int>{0, 1};
        QTest::newRow("generator") << "p_kmo_generator" << QList<int>{0, 15} << int(QFrame::NoFrame)
                                   << QList<int>{15, 10, 10, 10, 5}
                                   << QStringList{"gridLayout_10", "line_5", "sw_kmo_gen_options", "|"}
                                   << QList<int>{0, 0, 0, 1};
        // The charts row lists fourteen items, and QVector<int>(14, 0) supplies fourteen zero
        // stretches to match.
        QTest::newRow("charts") << "p_kmo_charts" << QList<int>{6, 6} << int(QFrame::StyledPanel)
                                << QList<int>{6, 0, 0, 0, 0}
                                << QStringList{"horizontalLayout_40",
                                               "line_10",
                                               "gl_kmo_plot_options",
                                               "horizontalLayout_kmo_power_min",
                                               "horizontalLayout_kmo_power_max",
                                               "line_9",
                                               "horizontalLayout_51",
                                               "line_18",
                                               "horizontalLayout_46",
                                               "horizontalLayout_50",
                                               "horizontalLayout_49",
                                               "verticalLayout_274",
                                               "gl_kmo_chart_traces",
                                               "|"}
                                << QVector<int>(14, 0).toList();
    }

    // Walks from the page's grid to the scroll area at its first item, then into the scroll
    // content's vertical box, and compares spacing, margins, item order and stretches with the
    // data row.
    void pageLayouts()
    {
        QFETCH(QString, page);
        QFETCH(QList<int>, grid);
        QFETCH(int, frame);
        QFETCH(QList<int>, content);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, stretches);

        auto* widget = _window->findChild<QWidget*>(page);
        QVERIFY(widget);
        // qobject_cast gives null for a missing or non-grid layout, so QVERIFY stops the test
        // instead of a null dereference.
        auto* page_grid = qobject_cast<QGridLayout*>(widget->layout());
        QVERIFY(page_grid);
        QCOMPARE(QList<int>({page_grid->horizontalSpacing(), page_grid->verticalSpacing()}), grid);
        QCOMPARE(page_grid->contentsMargins(), QMargins());
        // Assumes the scroll area is the grid's first item; a non-widget item gives null and fails
        // the QVERIFY below.
        auto* scroll = qobject_cast<QScrollArea*>(page_grid->itemAt(0)->widget());
        QVERIFY(scroll);
        QCOMPARE(int(scroll->frameShape()), frame);

        auto* box = qobject_cast<QVBoxLayout*>(scroll->widget()->layout());
        QVERIFY(box);
        const QMargins margins = box->contentsMargins();
        QCOMPARE(
            QList<int>({box->spacing(), margins.left(), margins.top(), margins.right(), margins.bottom()}),
            content);
        QStringList found;
        QList<int> found_stretches;
        // Spacers are checked first because a spacer item has neither a layout nor a widget;
        // nested layouts are listed by their object names.
        for (int i = 0; i < box->count(); ++i) {
            QLayoutItem* item = box->itemAt(i);
            if (item->spacerItem())
                found << QStringLiteral("|");
            else if (item->layout())
                found << item->layout()->objectName();
            else
                found << item->widget()->objectName();
            // Stretch factors are read by position, so an item added or removed anywhere shifts
            // both lists and fails.
            found_stretches << box->stretch(i);
        }
        QCOMPARE(found, items);
        QCOMPARE(found_stretches, stretches);
        // The closing spacer takes the spare height below the content.
        QLayoutItem* closing = box->itemAt(box->count() - 1);
        // The closing item is the last one on every page; its 20x40 hint and vertical expansion
        // keep the content packed at the top.
        QCOMPARE(closing->sizeHint(), QSize(20, 40));
        QVERIFY(closing->expandingDirections() & Qt::Vertical);
    }

    // Seven rows, five columns; the combo boxes take column 1 only, so columns 2 and 3 stay empty below the
    // frequency fields.
    void scanGrid()
    {
        // Besides the size, checks label alignment in column 0 and the size adjust policy of the
        // scan, generator and waterfall combos.
        QGridLayout* grid = _ui->gridLayout_21;
        // Rows 0 to 6 are the four frequency fields, bandwidth, scan mode and RF input; column 4
        // holds the MHz units.
        QCOMPARE(grid->rowCount(), 7);
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->horizontalSpacing(), 6);
        QCOMPARE(grid->verticalSpacing(), 10);
        QCOMPARE(grid->contentsMargins(), QMargins());
        // Rows 4 to 6 have combos in column 1 only, so columns 2 to 4 must be empty there, unlike
        // rows 0 to 3.
        for (int row = 4; row < 7; ++row) {
            for (int column : {2, 3, 4})
                QVERIFY(!grid->itemAtPosition(row, column));
        }
        for (int row = 0; row < 7; ++row) {
            // Every one of the seven rows must start with a label, otherwise the qobject_cast
            // gives null and the QVERIFY fails.
            auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
            QVERIFY(label);
            QCOMPARE(label->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        }
        // These combos resize whenever their contents change, including the ones filled at run
        // time.
        for (QComboBox* combo : {_ui->comb_kmo_scan_band, _ui->comb_kmo_scan_mode, _ui->comb_kmo_scan_rfi,
                                 _ui->comb_kmo_gen_mode, _ui->comb_kmo_gen_rfo})
            QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToContents);
        // The charts combos size themselves only once, when first shown.
        for (QComboBox* combo : {_ui->comb_kmo_wfall, _ui->comb_kmo_paletteWFall, _ui->comb_kmo_wfall_scale,
                                 _ui->comb_kmo_wfall_mode_speed})
            QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    }

    // The controllers fill these combo boxes and read their item data; the form leaves them empty.
    void emptyCombosAtSetUp()
    {
        // An empty combo reports currentIndex -1, so nothing is selected until its items are
        // added.
        for (QComboBox* combo : {_ui->comb_kmo_scan_band, _ui->comb_kmo_scan_rfi, _ui->comb_kmo_gen_rfo,
                                 _ui->comb_kmo_plots_arrangement_}) {
            QCOMPARE(combo->count(), 0);
            QCOMPARE(combo->currentIndex(), -1);
        }
        // The arrangement combo also keeps its default visible item count and resizes with its
        // contents.
        QCOMPARE(_ui->comb_kmo_plots_arrangement_->maxVisibleItems(), 8);
        QCOMPARE(_ui->comb_kmo_plots_arrangement_->sizeAdjustPolicy(), QComboBox::AdjustToContents);
        // Both layouts exist in the form but start with no items and spacing 6.
        QCOMPARE(_ui->gl_kmo_plot_options->count(), 0);
        QCOMPARE(_ui->gl_kmo_chart_traces->count(), 0);
        QCOMPARE(_ui->gl_kmo_plot_options->spacing(), 6);
        QCOMPARE(_ui->gl_kmo_chart_traces->spacing(), 6);
    }

    // Two rows per combo, named e.g. "comb_kmo_scan_mode en" and "comb_kmo_scan_mode ru", each
    // with the item texts expected in that language.
    void fixedComboItems_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("items");

        // The helper keeps each pair of translations together, so adding a combo cannot leave one
        // language out.
        const auto add = [](const char* combo, const QStringList& english, const QStringList& russian) {
            QTest::addRow("%s en", combo) << combo << "en" << english;
            QTest::addRow("%s ru", combo) << combo << "ru" << russian;
        };
        add("comb_kmo_scan_mode", {"Speed", "Precision"}, {"Скорость", "Точность"});
        add("comb_kmo_gen_mode", {"Disabled", "Point", "S21"}, {"Выключен", "Точка", "S21"});
        add("comb_kmo_wfall", {"Disabled", "Enabled"}, {"Выключена", "Включена"});
        add("comb_kmo_paletteWFall", {"Standard", "High contrast", "Green"},
            {"Стандарт", "Высокий контраст", "Зелёный"});
        add("comb_kmo_wfall_scale", {"20 dB", "30 dB", "40 dB", "50 dB"},
            {"20 дБ", "30 дБ", "40 дБ", "50 дБ"});
        add("comb_kmo_wfall_mode_speed", {"Normal", "High", "Very high"},
            {"Нормальная", "Высокая", "Очень высокая"});
    }

    // Switches language on a fresh form, then checks count, text, absence of data and icons, and
    // that the first item is selected.
    void fixedComboItems()
    {
        QFETCH(QString, combo);
        QFETCH(QString, language);
        QFETCH(QStringList, items);

        auto* box = _window->findChild<QComboBox*>(combo);
        QVERIFY(box);
        useLanguage(language);
        // The count is compared first so the index loop below never reads past either list.
        QCOMPARE(box->count(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(box->itemText(i), items.at(i));
            // The index is the value: no item carries data or an icon.
            QCOMPARE(box->itemData(i), QVariant());
            QVERIFY(box->itemIcon(i).isNull());
        }
        // Freshly built combos select index 0 in either language, so the first item is also the
        // default value.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->currentText(), items.first());
    }

    // Moves every index away from its default, switches to Russian and back to English, and checks
    // that each selection survives both switches.
    void retranslationKeepsEveryIndex()
    {
        const QList<QComboBox*> combos = fixedCombos();
        // Selecting the last item makes a reset to 0 visible; e.g. comb_kmo_wfall_scale has four
        // items and goes to index 3.
        for (QComboBox* combo : combos)
            combo->setCurrentIndex(combo->count() - 1);
        _ui->sw_kmo_gen_options->setCurrentIndex(1);
        // Items added at run time to a combo whose items are not in the form must survive the
        // switch with their texts unchanged.
        _ui->comb_kmo_gen_rfo->addItem(QStringLiteral("+10 dBm"), 0);
        _ui->comb_kmo_gen_rfo->addItem(QStringLiteral("-5 dBm"), 1);
        _ui->comb_kmo_gen_rfo->setCurrentIndex(1);

        // The texts are the last item of each fixed combo, in fixedCombos order; e.g. index 4
        // expects "50 дБ" in Russian and "50 dB" in English.
        const QList<std::tuple<QString, QStringList>> rounds{
            {"ru", {"Точность", "S21", "Включена", "Зелёный", "50 дБ", "Очень высокая"}},
            {"en", {"Precision", "S21", "Enabled", "Green", "50 dB", "Very high"}}};
        for (const auto& [language, texts] : rounds) {
            useLanguage(language);
            for (int i = 0; i < combos.size(); ++i) {
                QComboBox* combo = combos.at(i);
                // Both index and text are checked: the index proves the selection is kept, the
                // text proves the items were translated.
                QCOMPARE(combo->currentIndex(), combo->count() - 1);
                QCOMPARE(combo->currentText(), texts.at(i));
            }
            // The options stack's page is not reset by the language switch either.
            QCOMPARE(_ui->sw_kmo_gen_options->currentIndex(), 1);
            QCOMPARE(_ui->comb_kmo_gen_rfo->currentIndex(), 1);
            QCOMPARE(_ui->comb_kmo_gen_rfo->currentText(), QStringLiteral("-5 dBm"));
        }
    }

    // Page 0 holds the frequency row, page 1 both through buttons; the controller switches them by mode.
    void generatorOptionsStack()
    {
        // Also checks each page's layout, the frequency row's stretches, the mode and power grid
        // and the separator above the stack.
        QStackedWidget* stack = _ui->sw_kmo_gen_options;
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(stack->widget(0), _ui->p_kmo_gen_freq);
        QCOMPARE(stack->widget(1), _ui->p_kmo_gen_calib);
        // Ancestry rather than direct parenthood is tested, because the widgets sit inside layouts
        // of the stack pages.
        QVERIFY(_ui->p_kmo_gen_freq->isAncestorOf(_ui->le_kmo_gen_target_freq));
        QVERIFY(_ui->p_kmo_gen_calib->isAncestorOf(_ui->b_kmo_gen_do_through));
        QVERIFY(_ui->p_kmo_gen_calib->isAncestorOf(_ui->b_kmo_gen_remove_through));
        // Only the through button has a fixed minimum height; its icon-only neighbour is checked
        // for an icon and empty text.
        QCOMPARE(_ui->b_kmo_gen_do_through->minimumHeight(), 34);
        QVERIFY(WidgetLooks::showsIcon(_ui->b_kmo_gen_remove_through, QStringLiteral(":/ui/remove")));
        QVERIFY(_ui->b_kmo_gen_remove_through->text().isEmpty());

        // Both layouts hold one content item followed by a spacer, with spacing 15 and no margins.
        for (QVBoxLayout* page : {_ui->verticalLayout_34, _ui->verticalLayout_35}) {
            QCOMPARE(page->spacing(), 15);
            QCOMPARE(page->contentsMargins(), QMargins());
            QCOMPARE(page->count(), 2);
            QVERIFY(page->itemAt(1)->spacerItem());
        }
        QHBoxLayout* frequency = _ui->horizontalLayout_41;
        QCOMPARE(frequency->count(), 4);
        // Stretches by index: title 0, field 4, units 0, trailing spacer 2.
        QCOMPARE(QList<int>({frequency->stretch(0), frequency->stretch(1), frequency->stretch(2),
                             frequency->stretch(3)}),
                 QList<int>({0, 4, 0, 2}));
        // The trailing spacer expands horizontally and takes the width left after the fixed-size
        // field and its units.
        QVERIFY(frequency->itemAt(3)->spacerItem());
        QVERIFY(frequency->itemAt(3)->expandingDirections() & Qt::Horizontal);
        QCOMPARE(_ui->horizontalLayout_42->spacing(), 6);

        // The mode and power rows keep their combo boxes at the left.
        QGridLayout* rows = _ui->gridLayout_10;
        QCOMPARE(rows->horizontalSpacing(), 6);
        QCOMPARE(rows->verticalSpacing(), 10);
        // Column 2 of both rows holds a 40x20 spacer that expands horizontally.
        for (int row = 0; row < 2; ++row) {
            QLayoutItem* spacer = rows->itemAtPosition(row, 2);
            QVERIFY(spacer && spacer->spacerItem());
            QCOMPARE(spacer->sizeHint(), QSize(40, 20));
            QVERIFY(spacer->expandingDirections() & Qt::Horizontal);
        }
        // line_5 is a raised horizontal line.
        QCOMPARE(_ui->line_5->frameShape(), QFrame::HLine);
        QCOMPARE(_ui->line_5->frameShadow(), QFrame::Raised);
    }

    // Checks the generator's state right after set-up, before any controller runs: mode at its
    // first item, only the mode combo and the through button usable.
    void generatorInitialState()
    {
        QCOMPARE(_ui->comb_kmo_gen_mode->currentIndex(), 0);
        QVERIFY(_ui->comb_kmo_gen_mode->isEnabled());
        QVERIFY(!_ui->comb_kmo_gen_rfo->isEnabled());
        QVERIFY(!_ui->le_kmo_gen_target_freq->isEnabled());
        QVERIFY(_ui->b_kmo_gen_do_through->isEnabled());
        QVERIFY(!_ui->b_kmo_gen_remove_through->isEnabled());
        // The through button takes its neutral colour from the controller, not from the form.
        QVERIFY(!_ui->b_kmo_gen_do_through->testAttribute(Qt::WA_SetPalette));
    }

    // Each row gives a spin box and its expected starting value; both share the same range.
    void powerSpinBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("min") << "sb_kmo_power_min" << -135;
        QTest::newRow("max") << "sb_kmo_power_max" << 0;
    }

    // Checks range, start value and plain text, then checks that values outside the range are
    // clamped; the changed values do not reach later rows because each row gets a new form.
    void powerSpinBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        auto* spin = _window->findChild<QSpinBox*>(name);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), -200);
        QCOMPARE(spin->maximum(), 50);
        QCOMPARE(spin->value(), value);
        QVERIFY(spin->prefix().isEmpty());
        QVERIFY(spin->suffix().isEmpty());
        // With no prefix or suffix the shown text is just the number, e.g. "-135".
        QCOMPARE(spin->text(), QString::number(value));
        // QSpinBox clamps out-of-range values, so 51 becomes 50 and -201 becomes -200, one step
        // past each end.
        spin->setValue(51);
        QCOMPARE(spin->value(), 50);
        spin->setValue(-201);
        QCOMPARE(spin->value(), -200);
    }

    // Beyond 20 characters a frequency field takes no more; only the scan fields have a clear button.
    void frequencyFieldsTakeTwentyCharacters_data()
    {
        // Each row gives a field name and whether it should show a clear button.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clear");
        for (const char* name :
             {"le_kmo_scan_start", "le_kmo_scan_stop", "le_kmo_scan_center", "le_kmo_scan_span"})
            QTest::newRow(name) << name << true;
        QTest::newRow("le_kmo_gen_target_freq") << "le_kmo_gen_target_freq" << false;
    }

    // Types more than the limit into each field, checks the truncated length, and looks up the
    // clear action by object name.
    void frequencyFieldsTakeTwentyCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, clear);
        auto* field = _window->findChild<Ui::Components::ZFreqLineEdit*>(name);
        QVERIFY(field);
        // QLineEdit::setText truncates to maxLength, so 25 nines leave 20; the fields have no
        // validator to reject them.
        field->setText(QString(25, QLatin1Char('9')));
        QCOMPARE(field->text().size(), 20);
        // The clear button is detected through a child action with this object name; its absence
        // on the generator field gives false.
        QCOMPARE(field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")) != nullptr, clear);
    }

    // The RF input row and the waterfall rows are visible in the form; the controllers hide them.
    void rowsTheControllersHideAreShown_data()
    {
        // The page numbers match the page column of the table: 3 for scan, 7 for charts.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("rf input") << 3 << QStringList{"label_kmo_scan_rfi", "comb_kmo_scan_rfi"};
        QTest::newRow("waterfall") << 7
                                   << QStringList{
                                          "label_kmo_wfall_mode_palette", "comb_kmo_paletteWFall",
                                          "label_kmo_wfall_scale",        "comb_kmo_wfall_scale",
                                          "label_kmo_wfall_mode_speed",   "comb_kmo_wfall_mode_speed"};
    }

    // Unlike formContract, which only checks the hidden flag, this shows the window on the row's
    // page and requires each widget to be visible and laid out with nonzero height.
    void rowsTheControllersHideAreShown()
    {
        QFETCH(int, page);
        QFETCH(QStringList, names);
        // Only widgets on the current page of the page stack can be visible, so the page is
        // selected before showing the window.
        _ui->nav_bar_menu->setCurrentIndex(page);
        _window->show();
        // Sizes are only final once the window is exposed; checking height before that could see
        // zero.
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        for (const QString& name : names) {
            auto* widget = _window->findChild<QWidget*>(name);
            QVERIFY(widget);
            QVERIFY2(widget->isVisible(), qPrintable(name));
            QVERIFY2(widget->height() > 0, qPrintable(name));
        }
    }

    // Checks the charts page's separators, the title label's alignment and how the header and
    // traces layouts are arranged.
    void chartsPageDetails()
    {
        QCOMPARE(_ui->label_316->alignment(), Qt::AlignCenter);
        for (QFrame* line : {_ui->line_10, _ui->line_9, _ui->line_18, _ui->line_11})
            QCOMPARE(line->frameShape(), QFrame::HLine);
        // line_10 is the only raised line on the charts page; the other three are sunken.
        QCOMPARE(_ui->line_10->frameShadow(), QFrame::Raised);
        for (QFrame* line : {_ui->line_9, _ui->line_18, _ui->line_11})
            QCOMPARE(line->frameShadow(), QFrame::Sunken);
        QHBoxLayout* header = _ui->horizontalLayout_40;
        // The header has the label at 0, an expanding spacer at 1 and the arrangement combo at 2,
        // so the spacer pushes the combo to the right.
        QCOMPARE(header->count(), 3);
        QVERIFY(header->itemAt(1)->spacerItem());
        QVERIFY(header->itemAt(1)->expandingDirections() & Qt::Horizontal);
        // Its three items are line_11, label_316 and the row with the show and hide buttons at
        // index 2.
        QCOMPARE(_ui->verticalLayout_274->count(), 3);
        QCOMPARE(_ui->verticalLayout_274->itemAt(2)->layout(), _ui->horizontalLayout_254);
    }

    // The pages take no explicit place in the tab chain: Tab follows the order in which the form creates
    // their widgets.
    void tabChainFollowsCreation_data()
    {
        // Each row gives a starting widget and the widgets expected to follow it, in creation
        // order.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("scan") << "le_kmo_scan_start"
                              << QStringList{"le_kmo_scan_stop",   "le_kmo_scan_center", "le_kmo_scan_span",
                                             "comb_kmo_scan_band", "comb_kmo_scan_mode", "comb_kmo_scan_rfi"};
        QTest::newRow("generator") << "comb_kmo_gen_mode"
                                   << QStringList{"comb_kmo_gen_rfo", "le_kmo_gen_target_freq",
                                                  "b_kmo_gen_do_through", "b_kmo_gen_remove_through"};
        // The charts chain skips the labels and frames, which take no keyboard focus.
        QTest::newRow("charts") << "comb_kmo_plots_arrangement_"
                                << QStringList{"sb_kmo_power_min",     "sb_kmo_power_max",
                                               "comb_kmo_wfall",       "comb_kmo_paletteWFall",
                                               "comb_kmo_wfall_scale", "comb_kmo_wfall_mode_speed",
                                               "b_kmo_show_traces",    "b_kmo_hide_traces"};
    }

    // Passes as many steps as there are expected names, so an extra widget at the end of the chain
    // is not checked.
    void tabChainFollowsCreation()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, rest);
        auto* start = _window->findChild<QWidget*>(first);
        QVERIFY(start);
        // The list from FormProbe::tabChainFrom for that many steps must equal the expected names,
        // in order.
        QCOMPARE(FormProbe::tabChainFrom(start, rest.size()), rest);
    }
};

QTEST_MAIN(TestMainWindowKmoPages)
#include "tst_mainwindow_kmopages.moc"
