// The generated main window form on a plain window: the charts, traces and marker pages of the vector and
// spectrum modes, the chart-only charts page and the test-mode page; their widgets, texts in both
// languages, initial states, the layouts the controllers fill and the tab chain.
#include "ui/components/ClampedLineEdit.h"
#include "ui/forms/MainWindowUi.h"

#include "support/FormProbe.h"
#include "support/WidgetLooks.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>
#include <utility>

namespace {

// One widget, or a TQ and HX pair of twins (hx set): class, page, the innermost layout holding it and its
// place there (grid: row, column, row span, column span; box: index), and its looks.
struct FormRow {
    // Object name of the widget. For rows without an HX twin, such as the spectrum and test-mode
    // widgets, it is the only widget checked.
    const char* tq;
    // nullptr means formContract_data adds no second row for this entry.
    const char* hx;
    // Compared with metaObject()->className(), so the exact class counts and a subclass must be
    // named in full, as kClamped is.
    const char* cls;
    int page; // of the TQ twin; the HX twin sits on the next page
    // Object names of the innermost layouts holding each twin. placeTq and placeHx hold one index
    // for a box layout, or row, column, row span and column span for a grid, as FormProbe::placeIn
    // returns them.
    const char* layoutTq;
    const char* layoutHx;
    QList<int> placeTq;
    QList<int> placeHx;
    // Expected isEnabled(). The marker frequency fields and their add and remove buttons are the
    // rows that start disabled.
    bool enabled;
    int checked;   // -1: no check box
    int maxLength; // -1: no line edit
    // Resource path of the icon the button must show. kNoIcon requires either a null icon or a
    // widget that is not a button.
    const char* icon;
    // Edge length of the square iconSize; it is only read when icon is set.
    int iconSize;
    int points; // 0: the widget sets no font of its own
    // Exact minimumWidth. Only comb_kmo_add_mark_series asks for one, 175; every other row expects
    // 0.
    int minWidth;
    // The texts FormProbe::shownText must return after switching to English and to Russian. They
    // are stored as UTF-8 and read with QString::fromUtf8.
    const char* english;
    const char* russian;
};

// The full class name including its namespace, because it is matched against
// metaObject()->className().
const char* const kClamped = "Ui::Components::ClampedLineEdit";
// Empty path: the row's widget must show no icon.
const char* const kNoIcon = "";

// clang-format off
const QList<FormRow> kRows{
    // Charts pages.
    {"label_511", "label_512", "QLabel", 5, "horizontalLayout_tq_charts_config", "horizontalLayout_hx_charts_config", {0}, {0}, true, -1, -1, kNoIcon, 0, 14, 0, "Configuration:", "Конфигурация:"},
    {"comb_tq_plots_arrangement", "comb_hx_plots_arrangement", "QComboBox", 5, "horizontalLayout_tq_charts_config", "horizontalLayout_hx_charts_config", {2}, {2}, true, -1, -1, kNoIcon, 0, 14, 0, "", ""},
    {"label_52", nullptr, "QLabel", 6, "horizontalLayout_hx_charts_channel", nullptr, {0}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Scan channel:", "Канал сканирования:"},
    {"comb_hx_plots_scan_channel", nullptr, "QComboBox", 6, "horizontalLayout_hx_charts_channel", nullptr, {2}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "", ""},
    {"label_491", "label_49", "QLabel", 5, "horizontalLayout_tq_charts_type", "horizontalLayout_hx_charts_type", {0}, {0}, true, -1, -1, kNoIcon, 0, 14, 0, "Type:", "Тип:"},
    {"comb_tq_plots_type", "comb_hx_plots_type", "QComboBox", 5, "horizontalLayout_tq_charts_type", "horizontalLayout_hx_charts_type", {2}, {2}, true, -1, -1, kNoIcon, 0, 14, 0, "", ""},
    {"cb_tq_x_axis_use_alt_ticks", "cb_hx_x_axis_use_alt_ticks", "QCheckBox", 5, "verticalLayout_tq_charts", "verticalLayout_hx_charts", {2}, {3}, true, 0, -1, kNoIcon, 0, 14, 0, "Add X ticks", "Добавить линий X"},
    {"cb_tq_y_axis_use_alt_ticks", "cb_hx_y_axis_use_alt_ticks", "QCheckBox", 5, "verticalLayout_tq_charts", "verticalLayout_hx_charts", {3}, {4}, true, 0, -1, kNoIcon, 0, 14, 0, "Add Y ticks", "Добавить линий Y"},
    {"line_61", "line_6", "QFrame", 5, "verticalLayout_tq_charts", "verticalLayout_hx_charts", {4}, {5}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    {"line_161", "line_16", "QFrame", 5, "verticalLayout_tq_charts", "verticalLayout_hx_charts", {6}, {7}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    {"label_312", "label_313", "QLabel", 5, "verticalLayout_tq_charts_traces", "verticalLayout_hx_charts_traces", {0}, {0}, true, -1, -1, kNoIcon, 0, 16, 0, "Traces", "Трассы"},
    {"b_tq_show_traces", "b_hx_show_traces", "QPushButton", 5, "horizontalLayout_tq_charts_traces_buttons", "horizontalLayout_hx_charts_traces_buttons", {0}, {0}, true, -1, -1, ":/ui/shown", 28, 14, 0, " Show all", " Показать все"},
    {"b_tq_hide_traces", "b_hx_hide_traces", "QPushButton", 5, "horizontalLayout_tq_charts_traces_buttons", "horizontalLayout_hx_charts_traces_buttons", {1}, {1}, true, -1, -1, ":/ui/hidden", 28, 14, 0, " Hide all", " Скрыть все"},
    // Traces pages: the button block of the vector twins and of the spectrum page.
    {"b_tq_trace_save_file", "b_hx_trace_save_file", "QPushButton", 10, "horizontalLayout_tq_traces_file", "horizontalLayout_hx_traces_file", {0}, {0}, true, -1, -1, ":/ui/save", 28, 14, 0, " Save to file", " Сохранить\n в файл"},
    {"b_tq_trace_load_file", "b_hx_trace_load_file", "QPushButton", 10, "horizontalLayout_tq_traces_file", "horizontalLayout_hx_traces_file", {1}, {1}, true, -1, -1, ":/ui/open_file", 28, 14, 0, " Load from file", " Загрузить\n из файла"},
    {"b_tq_trace_save_memory", "b_hx_trace_save_memory", "QPushButton", 10, "horizontalLayout_tq_traces_memory", "horizontalLayout_hx_traces_memory", {0}, {0}, true, -1, -1, ":/ui/temp_save", 28, 14, 0, " Save to memory", " Сохранить\n в память"},
    {"b_tq_remove_traces", "b_hx_remove_traces", "QPushButton", 10, "horizontalLayout_tq_traces_memory", "horizontalLayout_hx_traces_memory", {1}, {1}, true, -1, -1, ":/ui/remove_all", 28, 14, 0, " Remove traces", " Удалить\n трассы"},
    {"line_151", "line_15", "QFrame", 10, "verticalLayout_tq_traces", "verticalLayout_hx_traces", {1}, {1}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    {"b_kmo_trace_save_file", nullptr, "QPushButton", 8, "horizontalLayout_kmo_traces_file", nullptr, {0}, {}, true, -1, -1, ":/ui/save", 28, 14, 0, " Save to file", " Сохранить\n в файл"},
    {"b_kmo_trace_load_file", nullptr, "QPushButton", 8, "horizontalLayout_kmo_traces_file", nullptr, {1}, {}, true, -1, -1, ":/ui/open_file", 28, 14, 0, " Load from file", " Загрузить\n из файла"},
    {"b_kmo_trace_save_memory", nullptr, "QPushButton", 8, "horizontalLayout_kmo_traces_memory", nullptr, {0}, {}, true, -1, -1, ":/ui/temp_save", 28, 14, 0, " Save to memory", " Сохранить\n в память"},
    {"b_kmo_remove_traces", nullptr, "QPushButton", 8, "horizontalLayout_kmo_traces_memory", nullptr, {1}, {}, true, -1, -1, ":/ui/remove_all", 28, 14, 0, " Remove traces", " Удалить\n трассы"},
    {"l_kmo_trace_holder_title", nullptr, "QLabel", 8, "horizontalLayout_kmo_trace_holder", nullptr, {0}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Trace", "Трасса"},
    {"comb_kmo_trace_holder", nullptr, "QComboBox", 8, "horizontalLayout_kmo_trace_holder", nullptr, {1}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Off", "Выкл."},
    {"b_kmo_trace_holder_save_file", nullptr, "QPushButton", 8, "horizontalLayout_kmo_trace_holder", nullptr, {2}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Save to file", "Сохр. в файл"},
    {"b_kmo_trace_holder_refresh", nullptr, "QPushButton", 8, "horizontalLayout_kmo_trace_holder", nullptr, {4}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Refresh", "Обновить"},
    {"l_kmo_trace_holder_title_palette", nullptr, "QLabel", 8, "horizontalLayout_kmo_trace_holder_palette", nullptr, {0}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Palette:", "Палитра:"},
    {"btn_kmo_trace_holder_color", nullptr, "QPushButton", 8, "horizontalLayout_kmo_trace_holder_palette", nullptr, {1}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "...", "..."},
    {"line_154", nullptr, "QFrame", 8, "gridLayout_kmo_traces", nullptr, {3, 0, 1, 1}, {}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    // Marker pages.
    {"l_tq_add_mark_title", "l_hx_add_mark_title", "QLabel", 12, "horizontalLayout_211", "horizontalLayout_21", {0}, {0}, true, -1, -1, kNoIcon, 0, 14, 0, "Frequency:", "Frequency:"},
    {"le_tq_add_mark_freq", "le_hx_add_mark_freq", kClamped, 12, "horizontalLayout_211", "horizontalLayout_21", {1}, {1}, false, -1, 7, kNoIcon, 0, 12, 0, "", ""},
    {"l_tq_add_mark_units", "l_hx_add_mark_units", "QLabel", 12, "horizontalLayout_211", "horizontalLayout_21", {2}, {2}, true, -1, -1, kNoIcon, 0, 14, 0, "MHz", "MHz"},
    {"b_tq_add_mark_freq", "b_hx_add_mark_freq", "QPushButton", 12, "horizontalLayout_211", "horizontalLayout_21", {3}, {3}, false, -1, -1, ":/ui/add", 28, 14, 0, "", ""},
    {"label_15", "label_14", "QLabel", 12, "horizontalLayout_39", "horizontalLayout_38", {0}, {0}, true, -1, -1, kNoIcon, 0, 14, 0, "Series:", "Серия:"},
    {"comb_tq_add_mark_series", "comb_hx_add_mark_series", "QComboBox", 12, "horizontalLayout_39", "horizontalLayout_38", {2}, {2}, true, -1, -1, kNoIcon, 0, 12, 0, "main", "основная"},
    {"cb_tq_show_marks", "cb_hx_show_marks", "QCheckBox", 12, "horizontalLayout_312", "horizontalLayout_31", {0}, {0}, true, 1, -1, kNoIcon, 0, 12, 0, "Show markers ", "Показать маркеры "},
    {"b_tq_remove_marks", "b_hx_remove_marks", "QPushButton", 12, "horizontalLayout_312", "horizontalLayout_31", {2}, {2}, false, -1, -1, ":/ui/remove_all", 28, 12, 0, "Remove markers", "Удалить маркеры"},
    {"line_141", "line_14", "QFrame", 12, "verticalLayout_251", "verticalLayout_25", {1}, {1}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    {"l_kmo_add_mark_title", nullptr, "QLabel", 14, "horizontalLayout_43", nullptr, {0}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "", ""},
    {"le_kmo_add_mark_freq", nullptr, kClamped, 14, "horizontalLayout_43", nullptr, {1}, {}, false, -1, 7, kNoIcon, 0, 12, 0, "", ""},
    {"l_kmo_add_mark_units", nullptr, "QLabel", 14, "horizontalLayout_43", nullptr, {2}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "MHz", "MHz"},
    {"b_kmo_add_mark_freq", nullptr, "QPushButton", 14, "horizontalLayout_43", nullptr, {3}, {}, false, -1, -1, ":/ui/add", 28, 14, 0, "", ""},
    {"l_kmo_add_mark_series", nullptr, "QLabel", 14, "horizontalLayout_48", nullptr, {0}, {}, true, -1, -1, kNoIcon, 0, 14, 0, "Series:", "Серия:"},
    {"comb_kmo_add_mark_series", nullptr, "QComboBox", 14, "horizontalLayout_48", nullptr, {2}, {}, true, -1, -1, kNoIcon, 0, 12, 175, "main", "основная"},
    {"cb_kmo_show_marks", nullptr, "QCheckBox", 14, "horizontalLayout_45", nullptr, {0}, {}, true, 1, -1, kNoIcon, 0, 12, 0, "Show markers ", "Показать маркеры "},
    {"b_kmo_remove_marks", nullptr, "QPushButton", 14, "horizontalLayout_45", nullptr, {2}, {}, false, -1, -1, ":/ui/remove_all", 28, 12, 0, "Remove markers", "Удалить маркеры"},
    {"line_4", nullptr, "QFrame", 14, "verticalLayout_29", nullptr, {3}, {}, true, -1, -1, kNoIcon, 0, 0, 0, "", ""},
    // Test-mode page: the upper buttons bear each other's ids, and each still names its own action.
    {"b_qft_start_upper_curve", nullptr, "QPushButton", 17, "horizontalLayout_34", nullptr, {0}, {}, true, -1, -1, ":/ui/resume_scan", 32, 14, 0, " Start drawing\nupper curve", " Начать рисование\nверхней кривой"},
    {"b_qft_end_upper_curve", nullptr, "QPushButton", 17, "horizontalLayout_34", nullptr, {1}, {}, true, -1, -1, ":/ui/finish", 32, 14, 0, " End drawing\nupper curve", " Закончить рисование\nверхней кривой"},
    {"b_qft_start_lower_curve", nullptr, "QPushButton", 17, "horizontalLayout_35", nullptr, {0}, {}, true, -1, -1, ":/ui/resume_scan", 32, 14, 0, " Start drawing\nlower curve", " Начать рисование\nнижней кривой"},
    {"b_qft_end_lower_curve", nullptr, "QPushButton", 17, "horizontalLayout_35", nullptr, {1}, {}, true, -1, -1, ":/ui/finish", 32, 14, 0, " End drawing\nlower curve", " Закончить рисование\nнижней кривой"},
};
// clang-format on

const QList<int> kPages{5, 6, 8, 9, 10, 11, 12, 13, 14, 17};

} // namespace

// Lets contentLayouts_data hold QMargins in a column and lets QFETCH read it back.
Q_DECLARE_METATYPE(QMargins)

class TestMainWindowChartPages : public QObject, protected FormProbe::FormTest<Ui::MainWindow> {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before every data row, so each one runs
    // after setUpFormForFunction.
    void init() { setUpFormForFunction(); }

    // The form is torn down once, after the last test function.
    void cleanupTestCase() { tearDownForm(); }

    // One data row per widget. The row tag and the name column are both the object name, so twins
    // show up as separate rows.
    void formContract_data()
    {
        // One column per FormRow field, with a single name, page, layout and place column standing
        // for whichever twin the row is about.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("iconSize");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("minWidth");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        for (const FormRow& row : kRows) {
            // Copies the fields the twins share from the table row, and takes the name, page,
            // layout and place that differ per twin.
            const auto add = [&row](const char* name, int page, const char* layout, const QList<int>& place) {
                QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(row.cls) << page
                                    << QString::fromLatin1(layout) << place << row.enabled << row.checked
                                    << row.maxLength << QString::fromLatin1(row.icon) << row.iconSize
                                    << row.points << row.minWidth << QString::fromUtf8(row.english)
                                    << QString::fromUtf8(row.russian);
            };
            // The HX twin sits one page later. For example, label_511 on page 5 gives label_512 on
            // page 6.
            add(row.tq, row.page, row.layoutTq, row.placeTq);
            if (row.hx)
                add(row.hx, row.page + 1, row.layoutHx, row.placeHx);
        }
    }

    void formContract()
    {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        QFETCH(int, page);
        QFETCH(QString, layout);
        QFETCH(QList<int>, place);
        QFETCH(bool, enabled);
        QFETCH(int, checked);
        QFETCH(int, maxLength);
        QFETCH(QString, icon);
        QFETCH(int, iconSize);
        QFETCH(int, points);
        QFETCH(int, minWidth);
        QFETCH(QString, english);
        QFETCH(QString, russian);

        // A missing object name fails here, before any property is read.
        auto* widget = child<QWidget>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), cls);
        // Index in nav_bar_menu of the page holding the widget. For example, the TQ marker widgets
        // expect 12 and their HX twins 13.
        QCOMPARE(FormProbe::pageOf(_ui->nav_bar_menu, widget), page);
        // The innermost layout: a widget inside a nested row layout reports that row, not the
        // page's content layout.
        QLayout* holder = FormProbe::layoutOf(_window, widget);
        QVERIFY(holder);
        QCOMPARE(holder->objectName(), layout);
        // indexOf gives the item's index in the holder. placeIn turns it into {index} for a box or
        // {row, column, rowSpan, columnSpan} for a grid, e.g. {3, 0, 1, 1} for line_154.
        QCOMPARE(FormProbe::placeIn(holder, holder->indexOf(widget)), place);
        QCOMPARE(widget->isEnabled(), enabled);
        // isHidden only reflects an explicit hide, so this check holds whether or not the form is
        // on screen.
        QVERIFY(!widget->isHidden());
        // WA_SetFont is set only when the widget got a font of its own. A points value of 0
        // demands an inherited font, as for the QFrame lines.
        QCOMPARE(widget->testAttribute(Qt::WA_SetFont), points > 0);
        if (points > 0)
            QCOMPARE(widget->font().pointSize(), points);
        QCOMPARE(widget->minimumWidth(), minWidth);
        QCOMPARE(widget->layoutDirection(), Qt::LeftToRight);
        QVERIFY(widget->toolTip().isEmpty());
        QVERIFY(widget->styleSheet().isEmpty());

        auto* check = qobject_cast<QCheckBox*>(widget);
        // int(isChecked()) gives 0 or 1, and anything that is not a check box gives -1. This
        // matches the checked column: 1 for the show-markers boxes, 0 for the alt-ticks boxes.
        QCOMPARE(check ? int(check->isChecked()) : -1, checked);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        // ClampedLineEdit passes the QLineEdit cast, so its rows carry 7; every other class yields
        // -1.
        QCOMPARE(edit ? edit->maxLength() : -1, maxLength);
        if (edit) {
            // Line edits also need the clear button on, no text and no validator.
            QVERIFY(edit->isClearButtonEnabled());
            QVERIFY(edit->text().isEmpty());
            QVERIFY(!edit->validator());
        }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        // With no icon, the widget is either not a button (labels, combos, lines) or a button
        // whose icon is null.
        if (icon.isEmpty()) {
            QVERIFY(!button || button->icon().isNull());
        } else {
            QVERIFY(button);
            // The icon size is square, e.g. 28 x 28 for the traces buttons and 32 x 32 for the
            // test-mode buttons.
            QCOMPARE(button->iconSize(), QSize(iconSize, iconSize));
            QVERIFY2(WidgetLooks::showsIcon(button, icon), qPrintable(icon));
        }

        // Both texts are read from the same widget, each right after its useLanguage call.
        useLanguage(QStringLiteral("en"));
        QCOMPARE(FormProbe::shownText(widget), english);
        useLanguage(QStringLiteral("ru"));
        QCOMPARE(FormProbe::shownText(widget), russian);
    }

    // Sizes and policies the table does not hold.
    void sizesAndPolicies()
    {
        // The arrangement combos of both twins are fixed in both directions, at most 60 px wide,
        // with 36 px icons and eight visible items.
        for (QComboBox* combo : {_ui->comb_tq_plots_arrangement, _ui->comb_hx_plots_arrangement}) {
            // 16777215 is Qt's unbounded widget size, so only the width is capped.
            QCOMPARE(combo->maximumSize(), QSize(60, 16777215));
            QCOMPARE(combo->iconSize(), QSize(36, 36));
            QCOMPARE(combo->maxVisibleItems(), 8);
            QCOMPARE(combo->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(combo->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        }
        for (QComboBox* combo :
             {_ui->comb_tq_plots_arrangement, _ui->comb_hx_plots_arrangement, _ui->comb_hx_plots_scan_channel,
              _ui->comb_tq_plots_type, _ui->comb_hx_plots_type, _ui->comb_tq_add_mark_series,
              _ui->comb_hx_add_mark_series})
            QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToContents);
        // Compared with a fresh QComboBox, so the KMO series combo must keep Qt's default adjust
        // policy, whatever that is.
        QCOMPARE(_ui->comb_kmo_add_mark_series->sizeAdjustPolicy(), QComboBox().sizeAdjustPolicy());
        // The HX plot-type combo takes its preferred width, while the TQ series combo expands into
        // spare width.
        QCOMPARE(_ui->comb_hx_plots_type->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(_ui->comb_hx_plots_type->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(_ui->comb_tq_add_mark_series->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        // The traces heading is centred in its row.
        QCOMPARE(_ui->label_312->alignment(), Qt::AlignCenter);
        for (QLineEdit* field :
             {_ui->le_tq_add_mark_freq, _ui->le_hx_add_mark_freq, _ui->le_kmo_add_mark_freq}) {
            // The three marker fields widen with their row and keep a minimum height.
            QCOMPARE(field->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(field->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        }
        QCOMPARE(_ui->l_kmo_add_mark_series->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
        // The palette button is capped at 32 x 32 and fixed in height.
        QCOMPARE(_ui->btn_kmo_trace_holder_color->maximumSize(), QSize(32, 32));
        QCOMPARE(_ui->btn_kmo_trace_holder_color->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // A stretch of 1 on the palette title gives it the row's spare width.
        QCOMPARE(_ui->l_kmo_trace_holder_title_palette->sizePolicy().horizontalStretch(), 1);
        for (QFrame* line :
             {_ui->line_61, _ui->line_16, _ui->line_151, _ui->line_154, _ui->line_141, _ui->line_4}) {
            // All six lines are raised horizontal rules.
            QCOMPARE(line->frameShape(), QFrame::HLine);
            QCOMPARE(line->frameShadow(), QFrame::Raised);
        }
    }

    // The twins differ from the scan pages in frame, focus and spacing where the pages say so.
    void pageFrames_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("noFocus");
        QTest::addColumn<bool>("noFrame");
        QTest::addColumn<int>("verticalSpacing");
        QTest::addColumn<int>("horizontalSpacing");
        QTest::addColumn<bool>("pageFont");
        // Columns in order: noFocus, noFrame, vertical spacing, horizontal spacing, pageFont. The
        // TQ charts page has no focus, keeps its frame, uses spacings 15 and 0, and sets no page
        // font.
        QTest::newRow("tq charts") << 5 << true << false << 15 << 0 << false;
        QTest::newRow("hx charts") << 6 << true << false << 15 << 0 << false;
        // Only the KMO traces page uses 6 x 6 grid spacing; the others use 15 vertical and 0
        // horizontal.
        QTest::newRow("kmo traces") << 8 << true << false << 6 << 6 << false;
        QTest::newRow("bex charts") << 9 << false << false << 15 << 0 << false;
        QTest::newRow("tq traces") << 10 << true << false << 15 << 0 << false;
        QTest::newRow("hx traces") << 11 << true << false << 15 << 0 << false;
        QTest::newRow("tq markers") << 12 << true << true << 15 << 0 << false;
        QTest::newRow("hx markers") << 13 << true << true << 15 << 0 << false;
        QTest::newRow("kmo markers") << 14 << false << true << 15 << 0 << false;
        // The test-mode page is the only row with pageFont true.
        QTest::newRow("qft settings") << 17 << true << true << 15 << 0 << true;
    }

    void pageFrames()
    {
        QFETCH(int, page);
        QFETCH(bool, noFocus);
        QFETCH(bool, noFrame);
        QFETCH(int, verticalSpacing);
        QFETCH(int, horizontalSpacing);
        QFETCH(bool, pageFont);

        QWidget* widget = _ui->nav_bar_menu->widget(page);
        // pageSkeletonFault returns an empty string when the page has the expected skeleton, and
        // otherwise a message that QVERIFY2 prints.
        const QString fault = FormProbe::pageSkeletonFault(widget);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        auto* grid = qobject_cast<QGridLayout*>(widget->layout());
        QCOMPARE(grid->verticalSpacing(), verticalSpacing);
        QCOMPARE(grid->horizontalSpacing(), horizontalSpacing);
        // Page grids have zero margins; the content layouts checked in contentLayouts carry the
        // margins instead.
        QCOMPARE(grid->contentsMargins(), QMargins());

        // The scroll area is the first item of the page's grid.
        auto* scroll = qobject_cast<QScrollArea*>(grid->itemAt(0)->widget());
        // A default QScrollArea supplies Qt's own focus policy and frame shape for the rows that
        // keep them.
        const QScrollArea plain;
        QCOMPARE(scroll->focusPolicy(), noFocus ? Qt::NoFocus : plain.focusPolicy());
        QCOMPARE(scroll->frameShape(), noFrame ? QFrame::NoFrame : plain.frameShape());
        // Only the test-mode page sets the 14 pt font on page and area; no page sets one on its content.
        QCOMPARE(widget->testAttribute(Qt::WA_SetFont), pageFont);
        QCOMPARE(scroll->testAttribute(Qt::WA_SetFont), pageFont);
        // scroll->widget() is the scroll area's content widget.
        QVERIFY(!scroll->widget()->testAttribute(Qt::WA_SetFont));
    }

    // The content layout of each page: spacing, margins, items and where the spare height goes.
    void contentLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QString>("stretches");
        QTest::addColumn<QSize>("spacer");
        // Left, top and right margins of 10 and a bottom margin of 5, used by the content layouts
        // of most pages.
        const QMargins page(10, 10, 10, 5);
        // stretches lists each item's stretch in order: here ten items, with only the last one,
        // the spacer, stretched.
        QTest::newRow("tq charts") << "verticalLayout_tq_charts" << 15 << page << "0,0,0,0,0,0,0,0,0,1"
                                   << QSize(20, 40);
        // The HX charts page has one item more, the scan-channel row at index 1. That moves its
        // tick boxes to places 3 and 4, against 2 and 3 on the TQ page.
        QTest::newRow("hx charts") << "verticalLayout_hx_charts" << 15 << page << "0,0,0,0,0,0,0,0,0,0,1"
                                   << QSize(20, 40);
        QTest::newRow("bex charts") << "verticalLayout_28" << 15 << page << "0,1" << QSize(20, 40);
        QTest::newRow("tq traces") << "verticalLayout_tq_traces" << 15 << page << "0,0,0,1" << QSize(20, 40);
        QTest::newRow("hx traces") << "verticalLayout_hx_traces" << 15 << page << "0,0,0,1" << QSize(20, 40);
        // A grid has no per-item stretch, so the column stays empty and the grid branch checks the
        // grid's shape instead.
        QTest::newRow("kmo traces") << "gridLayout_kmo_traces" << 6 << QMargins() << "" << QSize(20, 40);
        QTest::newRow("tq markers") << "verticalLayout_251" << 15 << page << "0,0,0,1" << QSize(20, 40);
        QTest::newRow("hx markers") << "verticalLayout_25" << 15 << page << "0,0,0,1" << QSize(20, 40);
        QTest::newRow("kmo markers") << "verticalLayout_29" << 6 << QMargins() << "0,0,0,0,0,1"
                                     << QSize(20, 40);
        // The test-mode page's spacer hint is 20 x 400 instead of 20 x 40.
        QTest::newRow("qft settings") << "verticalLayout_26" << 15 << page << "0,0,1" << QSize(20, 400);
    }

    void contentLayouts()
    {
        QFETCH(QString, name);
        QFETCH(int, spacing);
        QFETCH(QMargins, margins);
        QFETCH(QString, stretches);
        QFETCH(QSize, spacer);
        auto* layout = child<QLayout>(name);
        QVERIFY(layout);
        // The layout must be the content widget's own layout inside a scroll area, not a nested
        // one.
        QVERIFY(layout->parentWidget()->objectName().startsWith(QLatin1String("scrollAreaWidgetContents")));
        QCOMPARE(layout->parentWidget()->layout(), layout);
        QCOMPARE(layout->spacing(), spacing);
        QCOMPARE(layout->contentsMargins(), margins);
        // The last item must be the vertical spacer, and its sizeHint is the size the form gives
        // it.
        QLayoutItem* last = layout->itemAt(layout->count() - 1);
        QVERIFY(last->spacerItem());
        QCOMPARE(last->sizeHint(), spacer);
        QVERIFY(last->expandingDirections() & Qt::Vertical);
        if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            QStringList found;
            // stretch(i) for each item, joined with commas, e.g. "0,0,0,1" for four items of which
            // only the spacer stretches.
            for (int i = 0; i < box->count(); ++i)
                found << QString::number(box->stretch(i));
            QCOMPARE(found.join(QLatin1Char(',')), stretches);
        } else {
            // The spectrum traces page: one column of six rows, the spacer last.
            auto* grid = qobject_cast<QGridLayout*>(layout);
            QVERIFY(grid);
            // Six items in one column; placeIn on item 5 yields row 5, column 0, spanning one
            // cell.
            QCOMPARE(grid->count(), 6);
            QCOMPARE(grid->columnCount(), 1);
            QCOMPARE(FormProbe::placeIn(grid, 5), QList<int>({5, 0, 1, 1}));
        }
    }

    // The rows of the charts, traces and marker pages, with their spacings and margins.
    void rowLayouts_data()
    {
        // place is where the row layout sits in its parent; count is the number of items in the
        // row, spacers included.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("count");
        QTest::newRow("tq config") << "horizontalLayout_tq_charts_config"
                                   << "verticalLayout_tq_charts" << QList<int>{0} << 6 << 3;
        QTest::newRow("hx channel") << "horizontalLayout_hx_charts_channel"
                                    << "verticalLayout_hx_charts" << QList<int>{1} << 6 << 3;
        QTest::newRow("hx type") << "horizontalLayout_hx_charts_type"
                                 << "verticalLayout_hx_charts" << QList<int>{2} << 6 << 3;
        QTest::newRow("tq traces group") << "verticalLayout_tq_charts_traces"
                                         << "verticalLayout_tq_charts" << QList<int>{7} << 6 << 2;
        QTest::newRow("hx traces buttons") << "horizontalLayout_hx_charts_traces_buttons"
                                           << "verticalLayout_hx_charts_traces" << QList<int>{1} << 6 << 2;
        QTest::newRow("tq button block") << "verticalLayout_tq_traces_buttons"
                                         << "verticalLayout_tq_traces" << QList<int>{0} << 10 << 2;
        QTest::newRow("kmo button block") << "verticalLayout_kmo_traces_buttons"
                                          << "gridLayout_kmo_traces" << QList<int>{0, 0, 1, 1} << 10 << 2;
        QTest::newRow("kmo holder") << "horizontalLayout_kmo_trace_holder"
                                    << "gridLayout_kmo_traces" << QList<int>{1, 0, 1, 1} << 6 << 5;
        QTest::newRow("kmo palette") << "horizontalLayout_kmo_trace_holder_palette"
                                     << "gridLayout_kmo_traces" << QList<int>{2, 0, 1, 1} << 6 << 2;
        QTest::newRow("tq marker rows") << "verticalLayout_231"
                                        << "verticalLayout_251" << QList<int>{0} << 10 << 3;
        QTest::newRow("hx show row") << "horizontalLayout_31"
                                     << "verticalLayout_23" << QList<int>{2} << 6 << 3;
        QTest::newRow("kmo add row") << "horizontalLayout_43"
                                     << "verticalLayout_29" << QList<int>{0} << 6 << 4;
        QTest::newRow("kmo show row") << "horizontalLayout_45"
                                      << "verticalLayout_29" << QList<int>{2} << 6 << 3;
        QTest::newRow("qft lower") << "horizontalLayout_35"
                                   << "verticalLayout_26" << QList<int>{1} << 6 << 2;
    }

    void rowLayouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QList<int>, place);
        QFETCH(int, spacing);
        QFETCH(int, count);
        auto* layout = child<QLayout>(name);
        auto* outer = child<QLayout>(parent);
        QVERIFY(layout && outer);
        // indexOf locates the row layout among its parent's items, and placeIn maps that index to
        // the form used in the table.
        QCOMPARE(FormProbe::placeIn(outer, outer->indexOf(layout)), place);
        QCOMPARE(layout->spacing(), spacing);
        QCOMPARE(layout->count(), count);
        // Rows carry no margins of their own.
        QCOMPARE(layout->contentsMargins(), QMargins());
        // A spacer in a row sits in the middle and takes the row's spare width.
        for (int i = 0; i < layout->count(); ++i) {
            if (QSpacerItem* spacer = layout->itemAt(i)->spacerItem()) {
                // A spacer may not be first or last; with a count of 3, only index 1 may hold one.
                QVERIFY(i > 0 && i < layout->count() - 1);
                QVERIFY(spacer->expandingDirections() & Qt::Horizontal);
            }
        }
    }

    // The layouts the controllers fill: empty, of their class and spacing.
    void filledLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("grid");
        // Grid layouts that the controllers fill.
        for (const char* name :
             {"gl_tq_plot_options", "gl_hx_plot_options", "gl_tq_chart_traces", "gl_hx_chart_traces",
              "gl_tq_marks_list", "gl_hx_marks_list", "gl_kmo_marks_list", "gl_bex_plot_options"})
            QTest::newRow(name) << name << true;
        // Vertical box layouts for loaded traces.
        for (const char* name : {"vl_tq_loaded_traces", "vl_hx_loaded_traces", "vl_kmo_loaded_traces"})
            QTest::newRow(name) << name << false;
    }

    void filledLayouts()
    {
        QFETCH(QString, name);
        QFETCH(bool, grid);
        auto* layout = child<QLayout>(name);
        QVERIFY(layout);
        // The form must ship these with no items at all.
        QCOMPARE(layout->count(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
        // For a grid, spacing() only returns a value when both spacings agree, which is why each
        // spacing is also checked on its own.
        QCOMPARE(layout->spacing(), 6);
        if (grid) {
            auto* as_grid = qobject_cast<QGridLayout*>(layout);
            QVERIFY(as_grid);
            QCOMPARE(as_grid->verticalSpacing(), 6);
            QCOMPARE(as_grid->horizontalSpacing(), 6);
        } else {
            QVERIFY(qobject_cast<QVBoxLayout*>(layout));
        }
        // Rows the controllers add land in it, inside the page's content.
        auto* entry = new QLabel(QStringLiteral("entry"));
        layout->addWidget(entry);
        QVERIFY(layout->parentWidget()->objectName().startsWith(QLatin1String("scrollAreaWidgetContents")));
        // So an added row belongs to the scroll area's content widget.
        QCOMPARE(entry->parentWidget(), layout->parentWidget());
        if (grid)
            QCOMPARE(FormProbe::placeIn(layout, 0), QList<int>({0, 0, 1, 1}));
    }

    void initialStates()
    {
        // English, so the holder combo's current text reads "Off" further down.
        useLanguage(QStringLiteral("en"));
        for (QLineEdit* field :
             {_ui->le_tq_add_mark_freq, _ui->le_hx_add_mark_freq, _ui->le_kmo_add_mark_freq}) {
            QVERIFY(field->text().isEmpty());
            QVERIFY(!field->isEnabled());
            // The clear-button action Qt creates when the clear button is turned on.
            QVERIFY(field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")));
        }
        // Adding and removing markers start disabled, while the show-markers boxes start checked
        // and enabled.
        for (QPushButton* button :
             {_ui->b_tq_add_mark_freq, _ui->b_hx_add_mark_freq, _ui->b_kmo_add_mark_freq,
              _ui->b_tq_remove_marks, _ui->b_hx_remove_marks, _ui->b_kmo_remove_marks})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        for (QCheckBox* show : {_ui->cb_tq_show_marks, _ui->cb_hx_show_marks, _ui->cb_kmo_show_marks}) {
            QVERIFY(show->isChecked());
            QVERIFY(show->isEnabled());
        }
        // The TQ and HX series combos start with one item, and the KMO one with two.
        for (QComboBox* series : {_ui->comb_tq_add_mark_series, _ui->comb_hx_add_mark_series})
            QCOMPARE(series->count(), 1);
        QCOMPARE(_ui->comb_kmo_add_mark_series->count(), 2);
        for (QComboBox* series :
             {_ui->comb_tq_add_mark_series, _ui->comb_hx_add_mark_series, _ui->comb_kmo_add_mark_series}) {
            QCOMPARE(series->currentIndex(), 0);
            for (int i = 0; i < series->count(); ++i)
                QCOMPARE(series->itemData(i), QVariant());
        }

        // Every traces button starts enabled.
        for (QPushButton* button :
             {_ui->b_tq_trace_save_file, _ui->b_tq_trace_load_file, _ui->b_tq_trace_save_memory,
              _ui->b_tq_remove_traces, _ui->b_hx_trace_save_file, _ui->b_hx_trace_load_file,
              _ui->b_hx_trace_save_memory, _ui->b_hx_remove_traces, _ui->b_kmo_trace_save_file,
              _ui->b_kmo_trace_load_file, _ui->b_kmo_trace_save_memory, _ui->b_kmo_remove_traces,
              _ui->b_kmo_trace_holder_save_file, _ui->b_kmo_trace_holder_refresh})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QComboBox* holder = _ui->comb_kmo_trace_holder;
        // Six holder modes; the first, "Off", is current, and no item has data or an icon.
        QCOMPARE(holder->count(), 6);
        QCOMPARE(holder->currentIndex(), 0);
        QCOMPARE(holder->currentText(), QStringLiteral("Off"));
        for (int i = 0; i < holder->count(); ++i) {
            QCOMPARE(holder->itemData(i), QVariant());
            QVERIFY(holder->itemIcon(i).isNull());
        }
        // The holder's side widgets are not hidden on the form.
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 _ui->b_kmo_trace_holder_save_file, _ui->b_kmo_trace_holder_refresh,
                 _ui->l_kmo_trace_holder_title_palette, _ui->btn_kmo_trace_holder_color})
            QVERIFY2(!widget->isHidden(), qPrintable(widget->objectName()));

        for (QComboBox* combo :
             {_ui->comb_tq_plots_arrangement, _ui->comb_tq_plots_type, _ui->comb_hx_plots_arrangement,
              _ui->comb_hx_plots_scan_channel, _ui->comb_hx_plots_type}) {
            // The plot combos start empty, with no current item (-1).
            QCOMPARE(combo->count(), 0);
            QCOMPARE(combo->currentIndex(), -1);
        }
        for (QCheckBox* ticks : {_ui->cb_tq_x_axis_use_alt_ticks, _ui->cb_tq_y_axis_use_alt_ticks,
                                 _ui->cb_hx_x_axis_use_alt_ticks, _ui->cb_hx_y_axis_use_alt_ticks})
            QVERIFY(!ticks->isChecked());
        for (QPushButton* button : {_ui->b_qft_start_upper_curve, _ui->b_qft_end_upper_curve,
                                    _ui->b_qft_start_lower_curve, _ui->b_qft_end_lower_curve})
            QVERIFY(button->isEnabled());
    }

    void markerFieldTakesSevenCharacters()
    {
        // A maxLength of 7 keeps the first seven characters of "1234.567890", giving "1234.56".
        QLineEdit* field = _ui->le_kmo_add_mark_freq;
        // The field starts disabled, as initialStates checks.
        field->setEnabled(true);
        field->setText(QStringLiteral("1234.567890"));
        QCOMPARE(field->text(), QStringLiteral("1234.56"));
    }

    // Fixed texts stay through language changes, translated ones follow, and no index moves.
    void retranslationRussianToEnglish()
    {
        // Russian comes first; then the indices and added items are set, and finally English is
        // switched in to see what retranslation keeps.
        useLanguage(QStringLiteral("ru"));
        for (QComboBox* combo : {_ui->comb_tq_plots_arrangement, _ui->comb_hx_plots_type}) {
            // Index 2 on three plain items; after the language switch, both combos must still be
            // at index 2.
            combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            combo->setCurrentIndex(2);
        }
        // "trace 1" is added by the test, not by the form, so retranslation leaves it in place as
        // item 1.
        _ui->comb_hx_add_mark_series->addItem(QStringLiteral("trace 1"));
        _ui->comb_hx_add_mark_series->setCurrentIndex(1);
        // KMO series index 1 is the form's second item, "Holder" in English.
        _ui->comb_kmo_add_mark_series->setCurrentIndex(1);
        // Index 4 of the holder combo reads "Средн. 10" in Russian and "Average 10" in English.
        _ui->comb_kmo_trace_holder->setCurrentIndex(4);
        // The controllers write the marker target's title and unit over the form's texts.
        _ui->l_kmo_add_mark_title->setText(QStringLiteral("Частота:"));

        QCOMPARE(_ui->comb_kmo_add_mark_series->itemText(0), QStringLiteral("основная"));
        QCOMPARE(_ui->comb_kmo_trace_holder->currentText(), QStringLiteral("Средн. 10"));
        QCOMPARE(_ui->b_qft_start_upper_curve->text(), QStringLiteral(" Начать рисование\nверхней кривой"));
        // The Russian traces-button texts break into two lines; the English ones checked at the
        // end have no break.
        for (QPushButton* button : {_ui->b_tq_trace_save_file, _ui->b_hx_trace_load_file,
                                    _ui->b_kmo_trace_save_memory, _ui->b_hx_remove_traces})
            QCOMPARE(button->text().split(QLatin1Char('\n')).size(), 2);

        // Switching back to English retranslates every form text while leaving the indices
        // untouched.
        useLanguage(QStringLiteral("en"));
        QCOMPARE(_ui->comb_kmo_add_mark_series->itemText(0), QStringLiteral("main"));
        QCOMPARE(_ui->comb_kmo_add_mark_series->itemText(1), QStringLiteral("Holder"));
        QCOMPARE(_ui->comb_kmo_add_mark_series->currentIndex(), 1);
        // The item added by the test keeps both its text and its place as the current item.
        QCOMPARE(_ui->comb_hx_add_mark_series->itemText(1), QStringLiteral("trace 1"));
        QCOMPARE(_ui->comb_hx_add_mark_series->currentIndex(), 1);
        QCOMPARE(_ui->comb_tq_plots_arrangement->currentIndex(), 2);
        QCOMPARE(_ui->comb_hx_plots_type->currentIndex(), 2);
        QCOMPARE(_ui->comb_kmo_trace_holder->currentIndex(), 4);
        QCOMPARE(_ui->comb_kmo_trace_holder->currentText(), QStringLiteral("Average 10"));
        // The Russian title written above is replaced by the form's own empty text, so whatever
        // code sets this title has to write it again after each language change.
        QVERIFY(_ui->l_kmo_add_mark_title->text().isEmpty());
        // The TQ and HX titles keep the form's "Frequency:" in both languages, as the table also
        // expects.
        QCOMPARE(_ui->l_tq_add_mark_title->text(), QStringLiteral("Frequency:"));
        QCOMPARE(_ui->l_hx_add_mark_title->text(), QStringLiteral("Frequency:"));
        QCOMPARE(_ui->l_kmo_add_mark_units->text(), QStringLiteral("MHz"));
        QCOMPARE(_ui->b_qft_start_upper_curve->text(), QStringLiteral(" Start drawing\nupper curve"));
        QCOMPARE(_ui->b_qft_end_upper_curve->text(), QStringLiteral(" End drawing\nupper curve"));
        QCOMPARE(_ui->btn_kmo_trace_holder_color->text(), QStringLiteral("..."));
        for (QPushButton* button : {_ui->b_tq_trace_save_file, _ui->b_hx_trace_load_file,
                                    _ui->b_kmo_trace_save_memory, _ui->b_hx_remove_traces})
            QVERIFY(!button->text().contains(QLatin1Char('\n')));
    }

    void holderItemsFollowTheModes()
    {
        const QStringList english{"Off", "Minimum", "Maximum", "Average 5", "Average 10", "Average 20"};
        const QStringList russian{"Выкл.", "Минимум", "Максимум", "Средн. 5", "Средн. 10", "Средн. 20"};
        // Each language is paired with the six texts the holder must show, in order.
        for (const auto& [language, texts] :
             {std::make_pair(QStringLiteral("en"), english), std::make_pair(QStringLiteral("ru"), russian)}) {
            useLanguage(language);
            QStringList found;
            for (int i = 0; i < _ui->comb_kmo_trace_holder->count(); ++i)
                found << _ui->comb_kmo_trace_holder->itemText(i);
            // Compared as lists, so both order and count matter.
            QCOMPARE(found, texts);
        }
    }

    // From the last scan widget the chain runs through charts, traces and markers to the calibration pages;
    // from the last calibration widget through the test-mode buttons to the device page.
    void tabChain()
    {
        // The expected names in tab order. b_tq_trace_save_memory and b_tq_remove_traces are
        // absent between the TQ load button and the HX save button.
        const QStringList stretch{
            "comb_tq_plots_arrangement",  "comb_tq_plots_type",         "cb_tq_x_axis_use_alt_ticks",
            "cb_tq_y_axis_use_alt_ticks", "b_tq_show_traces",           "b_tq_hide_traces",
            "comb_hx_plots_arrangement",  "comb_hx_plots_scan_channel", "comb_hx_plots_type",
            "cb_hx_x_axis_use_alt_ticks", "cb_hx_y_axis_use_alt_ticks", "b_hx_show_traces",
            "b_hx_hide_traces",           "b_tq_trace_save_file",       "b_tq_trace_load_file",
            "b_hx_trace_save_file",       "b_hx_trace_load_file",       "b_hx_trace_save_memory",
            "b_hx_remove_traces",         "le_tq_add_mark_freq",        "b_tq_add_mark_freq",
            "cb_tq_show_marks",           "b_tq_remove_marks",          "le_hx_add_mark_freq",
            "b_hx_add_mark_freq",         "cb_hx_show_marks",           "b_hx_remove_marks",
            "b_tq_calib_do_open"};
        // Starting from cb_hx_scan_time_avg_enabled, the next stretch.size() widgets in tab order
        // must be exactly these names.
        QCOMPARE(FormProbe::tabChainFrom(_ui->cb_hx_scan_time_avg_enabled, stretch.size()), stretch);
        const QStringList qft{"b_qft_start_upper_curve", "b_qft_end_upper_curve", "b_qft_start_lower_curve",
                              "b_qft_end_lower_curve", "b_sh_check_update"};
        // The four test-mode buttons follow b_hx_calib_open_file, and the chain then reaches
        // b_sh_check_update.
        QCOMPARE(FormProbe::tabChainFrom(_ui->b_hx_calib_open_file, qft.size()), qft);
        // The form leaves the other traces buttons and the spectrum pages out of the list: they follow it in
        // the order they were created.
        const QStringList chain = FormProbe::tabChainFrom(_ui->b_connect_device, 400);
        // The TQ traces buttons left out of the list come after b_sh_about_qt, and the KMO holder
        // combo comes before them.
        QVERIFY(chain.indexOf(QStringLiteral("b_tq_trace_save_memory")) >
                chain.indexOf(QStringLiteral("b_sh_about_qt")));
        QVERIFY(chain.indexOf(QStringLiteral("comb_kmo_trace_holder")) <
                chain.indexOf(QStringLiteral("b_tq_trace_save_memory")));
    }

    // uic renames a repeated object name without a word, and code that looks the object up by its name
    // then finds another one; the window's forms (the window and each class page) must name each object once
    // between them.
    void formNamesAreUnique()
    {
        // TQS_SOURCE_DIR is pasted in front of the literal, so the paths point into the source
        // tree.
        const QString shell = QStringLiteral(TQS_SOURCE_DIR "/ui/forms/MainWindowShell.ui");
        QStringList forms;
        const QDir pages(QStringLiteral(TQS_SOURCE_DIR "/ui/forms/pages"));
        // Every .ui file in the pages folder; with none found, the test stops at the next check.
        for (const QString& name : pages.entryList({QStringLiteral("*.ui")}, QDir::Files))
            forms << pages.filePath(name);
        QVERIFY(!forms.isEmpty());
        // The shell goes last, so page_roots is complete before the shell's names are read.
        forms << shell;
        // seen gathers every counted name across all forms; repeated gets one entry for each extra
        // occurrence of a name.
        QSet<QString> seen;
        QSet<QString> page_roots;
        QStringList repeated;
        for (const QString& form : qAsConst(forms)) {
            QFile file(form);
            // A form that cannot be opened fails the test, printing its path.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(form));
            QXmlStreamReader xml(&file);
            // The first widget, layout or spacer element of a form is its root.
            bool root = true;
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                // Only these elements carry the object names that uic turns into members;
                // properties, items and other elements are skipped.
                if (xml.name() != QLatin1String("widget") && xml.name() != QLatin1String("layout") &&
                    xml.name() != QLatin1String("spacer"))
                    continue;
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                // A class page's form is built on the page's empty place in the window's stack, which carries
                // the same name.
                if (root && form != shell)
                    page_roots.insert(name);
                root = false;
                // Unnamed elements, and the shell's placeholders for page roots, are skipped. The
                // page form's root was already counted, so such a name is still counted once.
                if (name.isEmpty() || (form == shell && page_roots.contains(name)))
                    continue;
                // A name that appears twice is listed once; one that appears three times is listed
                // twice.
                if (seen.contains(name))
                    repeated << name;
                seen.insert(name);
            }
            // A malformed form fails with the reader's error text.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QStringLiteral(", "))));
        // Each page index in kPages must point to a stack widget whose object name was found in
        // one of the forms.
        for (int page : kPages)
            QVERIFY(seen.contains(_ui->nav_bar_menu->widget(page)->objectName()));
    }
};

QTEST_MAIN(TestMainWindowChartPages)
#include "tst_mainwindow_chartpages.moc"
