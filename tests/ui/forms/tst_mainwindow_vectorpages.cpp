// The generated main window form on a plain window: the scan and calibration pages of the two vector
// modes, their widgets, texts in both languages, initial states, the calibration slot rows and the tab chain.
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ZFreqLineEdit.h"
#include "ui/forms/MainWindowUi.h"

#include "support/FormProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// One widget of a page pair: the TQ and HX object names, where it sits and what it looks like.
struct FormRow {
    // Object name of the widget on the TQ page; the HX twin in the next field shares every other
    // value of the row, so the two pages must match in cell, state, font and texts.
    const char* tq;
    const char* hx;
    // Compared to the exact className() of the widget's meta-object, so a subclass of the expected
    // type fails the row just as a wrong type does.
    const char* cls;
    const char* layoutTq; // innermost layout holding the widget
    const char* layoutHx;
    // Both twins are checked against the same cell. In a box layout the index counts spacers and
    // nested layouts too, so a checkbox placed after a spacer sits at index 4 rather than 3.
    QList<int> cell; // grid: row, column, row span, column span; box layout: index
    // Compared to isEnabled(), which is also false when an ancestor is disabled, not only when the
    // widget itself is.
    bool enabled;
    // Line edits compare this to maxLength(); any other widget must carry -1 here, or formContract
    // fails, so a wrong class in the table is caught.
    int maxLength; // -1: not a line edit
    // Expected isClearButtonEnabled(); read only when the widget is a line edit.
    bool clear;
    // Frames use 0, so their default font goes unchecked.
    int points; // 0: the widget sets no font of its own
    // True expects Qt::RightToLeft and false Qt::LeftToRight; both values are checked on every
    // widget, including those with no text.
    bool rtl;
    // Expected FormProbe::shownText() after switching to "en"; an empty string requires the widget
    // to show no text at all, as for the remove buttons and line edits.
    const char* english;
    const char* russian;
};

// Qualified names, namespace included, because formContract compares them with
// metaObject()->className().
const char* const kFreq = "Ui::Components::ZFreqLineEdit";
const char* const kClamped = "Ui::Components::ClampedLineEdit";

// clang-format off
const QList<FormRow> kScanRows{
    {"label_381", "label_38", "QLabel", "gridLayout_171", "gridLayout_17", {0, 0, 1, 1}, true, -1, false, 14, false, "Start:", "Старт:"},
    {"le_tq_scan_start", "le_hx_scan_start", kFreq, "gridLayout_171", "gridLayout_17", {0, 1, 1, 3}, true, 20, true, 14, false, "", ""},
    {"label_401", "label_40", "QLabel", "gridLayout_171", "gridLayout_17", {0, 4, 1, 1}, true, -1, false, 14, false, "MHz", "МГц"},
    {"label_421", "label_42", "QLabel", "gridLayout_171", "gridLayout_17", {1, 0, 1, 1}, true, -1, false, 14, false, "Stop:", "Стоп:"},
    {"le_tq_scan_stop", "le_hx_scan_stop", kFreq, "gridLayout_171", "gridLayout_17", {1, 1, 1, 3}, true, 20, true, 14, false, "", ""},
    {"label_311", "label_31", "QLabel", "gridLayout_171", "gridLayout_17", {1, 4, 1, 1}, true, -1, false, 14, false, "MHz", "МГц"},
    {"label_391", "label_39", "QLabel", "gridLayout_171", "gridLayout_17", {2, 0, 1, 1}, true, -1, false, 14, false, "Center:", "Центр:"},
    {"le_tq_scan_center", "le_hx_scan_center", kFreq, "gridLayout_171", "gridLayout_17", {2, 1, 1, 3}, true, 20, true, 14, false, "", ""},
    {"label_361", "label_36", "QLabel", "gridLayout_171", "gridLayout_17", {2, 4, 1, 1}, true, -1, false, 14, false, "MHz", "МГц"},
    {"label_351", "label_35", "QLabel", "gridLayout_171", "gridLayout_17", {3, 0, 1, 1}, true, -1, false, 14, false, "Span:", "Спан:"},
    {"le_tq_scan_span", "le_hx_scan_span", kFreq, "gridLayout_171", "gridLayout_17", {3, 1, 1, 3}, true, 20, true, 14, false, "", ""},
    {"label_411", "label_41", "QLabel", "gridLayout_171", "gridLayout_17", {3, 4, 1, 1}, true, -1, false, 14, false, "MHz", "МГц"},
    {"label_341", "label_34", "QLabel", "gridLayout_171", "gridLayout_17", {4, 0, 1, 1}, true, -1, false, 14, false, "Points:", "Число\nточек:"},
    {"comb_tq_scan_points", "comb_hx_scan_points", "QComboBox", "gridLayout_171", "gridLayout_17", {4, 1, 1, 2}, true, -1, false, 14, false, "", ""},
    {"label_371", "label_37", "QLabel", "gridLayout_171", "gridLayout_17", {5, 0, 1, 1}, true, -1, false, 14, false, "BW:", "Полоса\nПЧ:"},
    {"comb_tq_scan_band", "comb_hx_scan_band", "QComboBox", "gridLayout_171", "gridLayout_17", {5, 1, 1, 2}, true, -1, false, 14, false, "", ""},
    {"line1", "line", "QFrame", "verticalLayout_121", "verticalLayout_12", {1}, true, -1, false, 0, false, "", ""},
    {"label_51", "label_5", "QLabel", "verticalLayout_51", "verticalLayout_5", {0}, true, -1, false, 16, true, "Electrical delay", "Компенсация электрической длины"},
    {"label_61", "label_6", "QLabel", "horizontalLayout_311", "horizontalLayout_313", {0}, true, -1, false, 14, false, "Value: ", "Значение: "},
    {"le_tq_scan_el_delay_value", "le_hx_scan_el_delay_value", kClamped, "horizontalLayout_311", "horizontalLayout_313", {1}, false, 6, false, 14, false, "", ""},
    {"label_71", "label_7", "QLabel", "horizontalLayout_311", "horizontalLayout_313", {2}, true, -1, false, 14, false, "ps", "пс"},
    {"cb_tq_scan_el_delay_enabled", "cb_hx_scan_el_delay_enabled", "QCheckBox", "horizontalLayout_311", "horizontalLayout_313", {4}, true, -1, false, 14, true, "Enabled", "Включена"},
    {"label_53", "label_54", "QLabel", "verticalLayout_6", "verticalLayout_62", {0}, true, -1, false, 16, true, "Continuous wave generation", "Режим непрерывной генерации"},
    {"label_62", "label_63", "QLabel", "horizontalLayout_4", "horizontalLayout_402", {0}, true, -1, false, 14, false, "Value: ", "Значение: "},
    {"le_tq_scan_cw_mode_value", "le_hx_scan_cw_mode_value", kFreq, "horizontalLayout_4", "horizontalLayout_402", {1}, false, 20, false, 14, false, "", ""},
    {"label_72", "label_73", "QLabel", "horizontalLayout_4", "horizontalLayout_402", {2}, true, -1, false, 14, false, "MHz", "МГц"},
    {"cb_tq_scan_cw_mode_enabled", "cb_hx_scan_cw_mode_enabled", "QCheckBox", "horizontalLayout_4", "horizontalLayout_402", {4}, true, -1, false, 14, true, "Enabled", "Включен"},
    {"label_56", "label_55", "QLabel", "verticalLayout_10", "verticalLayout_102", {0}, true, -1, false, 16, true, "Time average", "Усреднение по времени"},
    {"label_65", "label_64", "QLabel", "horizontalLayout_9", "horizontalLayout_92", {0}, true, -1, false, 14, false, "Window: ", "Окно: "},
    {"sb_tq_scan_time_avg_value", "sb_hx_scan_time_avg_value", "QSpinBox", "horizontalLayout_9", "horizontalLayout_92", {1}, false, -1, false, 14, false, "", ""},
    {"cb_tq_scan_time_avg_enabled", "cb_hx_scan_time_avg_enabled", "QCheckBox", "horizontalLayout_9", "horizontalLayout_92", {3}, true, -1, false, 14, true, "Enabled", "Включено"},
    {"label_58", "label_57", "QLabel", "verticalLayout_15", "verticalLayout_152", {0}, true, -1, false, 16, true, "Reference resistance", "Приведенный импеданс"},
    {"label_67", "label_66", "QLabel", "horizontalLayout_12", "horizontalLayout_122", {0}, true, -1, false, 14, false, "Value: ", "Значение: "},
    {"le_tq_scan_ref_resist_value", "le_hx_scan_ref_resist_value", kClamped, "horizontalLayout_12", "horizontalLayout_122", {1}, false, 20, false, 14, false, "", ""},
    {"label_75", "label_74", "QLabel", "horizontalLayout_12", "horizontalLayout_122", {2}, true, -1, false, 14, false, "Ohm", "Ом"},
    {"cb_tq_scan_ref_resist_enabled", "cb_hx_scan_ref_resist_enabled", "QCheckBox", "horizontalLayout_12", "horizontalLayout_122", {4}, true, -1, false, 14, true, "Enabled", "Включен"},
};

// Calibration twins on pages 15 and 16. The remove-all button is kept out of this table because
// its index differs between the pages; it is listed in kSingleRows instead.
const QList<FormRow> kCalibRows{
    {"b_tq_calib_create_standards", "b_hx_calib_create_standards", "QPushButton", "horizontalLayout_18", "horizontalLayout_14", {0}, true, -1, false, 14, false, " Create calibration\n kit file", " Создать файл\n калибровочного набора"},
    {"b_tq_calib_open_standards_dir", "b_hx_calib_open_standards_dir", "QPushButton", "horizontalLayout_18", "horizontalLayout_14", {1}, true, -1, false, 14, false, " Open calibration\n kit directory", " Открыть папку\n калибровочных наборов"},
    {"label_11", "label_9", "QLabel", "horizontalLayout_19", "horizontalLayout_13", {0}, true, -1, false, 14, false, "Select file: ", "Выбрать файл: "},
    {"comb_tq_calib_standards", "comb_hx_calib_standards", "QComboBox", "horizontalLayout_19", "horizontalLayout_13", {1}, true, -1, false, 12, false, "disabled", "отключено"},
    {"line_2", "line_17", "QFrame", "verticalLayout_201", "verticalLayout_20", {1}, true, -1, false, 0, false, "", ""},
    {"b_tq_calib_do_open", "b_hx_calib_do_open", "QPushButton", "horizontalLayout_221", "horizontalLayout_22", {0}, true, -1, false, 14, false, "Open", "Холостой ход"},
    {"b_tq_calib_remove_open", "b_hx_calib_remove_open", "QPushButton", "horizontalLayout_221", "horizontalLayout_22", {1}, true, -1, false, 14, false, "", ""},
    {"b_tq_calib_do_short", "b_hx_calib_do_short", "QPushButton", "horizontalLayout_231", "horizontalLayout_23", {0}, true, -1, false, 14, false, "Short", "Короткое замыкание"},
    {"b_tq_calib_remove_short", "b_hx_calib_remove_short", "QPushButton", "horizontalLayout_231", "horizontalLayout_23", {1}, true, -1, false, 14, false, "", ""},
    {"b_tq_calib_do_load", "b_hx_calib_do_load", "QPushButton", "horizontalLayout_241", "horizontalLayout_24", {0}, true, -1, false, 14, false, "Load", "Нагрузка"},
    {"b_tq_calib_remove_load", "b_hx_calib_remove_load", "QPushButton", "horizontalLayout_241", "horizontalLayout_24", {1}, true, -1, false, 14, false, "", ""},
    {"label_3", "label_8", "QLabel", "horizontalLayout", "horizontalLayout_5", {0}, true, -1, false, 14, false, "Loaded from: ", "Загружена из: "},
    {"l_tq_calib_loaded_source_name", "l_hx_calib_loaded_source_name", "QLabel", "horizontalLayout", "horizontalLayout_5", {1}, true, -1, false, 12, false, "", ""},
    {"label_13", "label_12", "QLabel", "horizontalLayout_37", "horizontalLayout_36", {0}, true, -1, false, 14, false, "Kit file: ", "Файл набора: "},
    {"l_tq_calib_kit_file_name", "l_hx_calib_kit_file_name", "QLabel", "horizontalLayout_37", "horizontalLayout_36", {1}, true, -1, false, 12, false, "", ""},
    {"line_131", "line_13", "QFrame", "verticalLayout_201", "verticalLayout_20", {5}, true, -1, false, 0, false, "", ""},
    {"l_tq_calib_device_calib_title", "l_hx_calib_device_calib_title", "QLabel", "verticalLayout_191", "verticalLayout_19", {0}, true, -1, false, 16, false, "Device's calibs", "Калибровки прибора"},
    {"l_tq_calib_slot_title", "l_hx_calib_slot_title", "QLabel", "hl_tq_calib_slot", "hl_hx_calib_slot", {0}, true, -1, false, 14, false, "Preset #", "Ячейка №"},
    {"comb_tq_calib_slot", "comb_hx_calib_slot", "QComboBox", "hl_tq_calib_slot", "hl_hx_calib_slot", {2}, true, -1, false, 14, false, "", ""},
    {"b_tq_calib_download", "b_hx_calib_download", "QPushButton", "horizontalLayout_261", "horizontalLayout_26", {0}, true, -1, false, 14, false, "Get calibration\ndata", "Получить\nкалибровку"},
    {"b_tq_calib_upload", "b_hx_calib_upload", "QPushButton", "horizontalLayout_261", "horizontalLayout_26", {1}, false, -1, false, 14, false, "Send calibration\ndata", "Отправить\nкалибровку"},
    {"b_tq_calib_save_file", "b_hx_calib_save_file", "QPushButton", "horizontalLayout_271", "horizontalLayout_27", {0}, true, -1, false, 14, false, " Save calib\n to file", " Сохранить\n в файл"},
    {"b_tq_calib_open_file", "b_hx_calib_open_file", "QPushButton", "horizontalLayout_271", "horizontalLayout_27", {1}, true, -1, false, 14, false, " Load calib\n from file", " Загрузить\n из файла"},
};
// clang-format on

// Rows of one page only: the remove-all button moves down one item on the HX page, which has the through row.
struct SingleRow {
    // Object name of a widget with no twin, or with a twin placed differently.
    const char* name;
    // Expected result of pageOf(), e.g. 16 for the HX calibration page.
    int page;
    // Object name of the innermost layout; index is the widget's position in that box layout.
    const char* layout;
    int index;
    const char* english;
    const char* russian;
};
// Every row here is turned into a QPushButton row, enabled, with a 14-point font, left-to-right
// and no max length. Only page, layout, index and texts vary.
const QList<SingleRow> kSingleRows{
    {"b_tq_calib_remove_all", 15, "verticalLayout_181", 3, "Remove all", "Удалить все"},
    {"b_hx_calib_remove_all", 16, "verticalLayout_18", 4, "Remove all", "Удалить все"},
    {"b_hx_calib_do_through", 16, "horizontalLayout_28", 0, "Through", "Перемычка"},
    {"b_hx_calib_remove_through", 16, "horizontalLayout_28", 1, "", ""},
};

} // namespace

// Relies on the members inherited from FormProbe::FormTest: _window, _ui, child(), useLanguage(),
// setUpFormForFunction() and tearDownForm().
class TestMainWindowVectorPages : public QObject, protected FormProbe::FormTest<Ui::MainWindow> {
    Q_OBJECT

private:
    // Resolves the innermost layout holding the widget within _window, for comparison by object
    // name.
    QLayout* layoutOf(QWidget* widget) const { return FormProbe::layoutOf(_window, widget); }

    // Page index of the widget within nav_bar_menu; the scan twins give 1 and 2, the calibration
    // twins 15 and 16.
    int pageOf(const QWidget* widget) const { return FormProbe::pageOf(_ui->nav_bar_menu, widget); }

    // Returns the names of the length widgets that follow start in the tab chain, start excluded;
    // calibrationTabChain relies on this when it compares against expected.mid(1).
    static QStringList chainFrom(QWidget* start, int length)
    {
        return FormProbe::tabChainFrom(start, length);
    }

    // Checks English first and Russian second, so the form stays in Russian afterwards; callers
    // that check more state must switch the language themselves.
    void checkTexts(QWidget* widget, const QString& english, const QString& russian)
    {
        useLanguage(QStringLiteral("en"));
        QCOMPARE(FormProbe::shownText(widget), english);
        useLanguage(QStringLiteral("ru"));
        QCOMPARE(FormProbe::shownText(widget), russian);
    }

private slots:
    // Qt Test runs init() before each test function and before each data row, so the state set by
    // one row, such as retranslation or typed text, never reaches the next.
    void init() { setUpFormForFunction(); }

    // Runs once, after the last test function.
    void cleanupTestCase() { tearDownForm(); }

    // Each FormRow becomes two data rows, one per twin, and each SingleRow becomes one. The column
    // order must match the QFETCH order in formContract.
    void formContract_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("cell");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // tq_page is the TQ page and tq_page + 1 the HX page: kScanRows with 1 gives pages 1 and
        // 2, and kCalibRows with 15 gives 15 and 16.
        auto add = [](const QList<FormRow>& rows, int tq_page) {
            for (const FormRow& row : rows) {
                // Pairs each twin's name with its page and layout, so a single loop body emits
                // both rows with the shared values.
                const std::initializer_list<std::tuple<const char*, int, const char*>> twins{
                    {row.tq, tq_page, row.layoutTq}, {row.hx, tq_page + 1, row.layoutHx}};
                for (const auto& [name, page, layout] : twins) {
                    // The object name is the row tag, so a failure report names the exact widget.
                    QTest::newRow(name) << QString::fromUtf8(name) << QString::fromLatin1(row.cls) << page
                                        << QString::fromLatin1(layout) << row.cell << row.enabled
                                        << row.maxLength << row.clear << row.points << row.rtl
                                        << QString::fromUtf8(row.english) << QString::fromUtf8(row.russian);
                }
            }
        };
        add(kScanRows, 1);
        add(kCalibRows, 15);
        // Single rows use the fixed defaults written out below instead of table columns.
        for (const SingleRow& row : kSingleRows) {
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QStringLiteral("QPushButton")
                                    << row.page << QString::fromLatin1(row.layout) << QList<int>{row.index}
                                    << true << -1 << false << 14 << false << QString::fromUtf8(row.english)
                                    << QString::fromUtf8(row.russian);
        }
    }

    // Checks one widget against its row: class, page, layout, cell, state, font, direction, no
    // tooltip or style sheet, line edit settings, then texts in both languages.
    void formContract()
    {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        QFETCH(int, page);
        QFETCH(QString, layout);
        QFETCH(QList<int>, cell);
        QFETCH(bool, enabled);
        QFETCH(int, maxLength);
        QFETCH(bool, clear);
        QFETCH(int, points);
        QFETCH(bool, rtl);
        QFETCH(QString, english);
        QFETCH(QString, russian);

        // Fails the row at once if no widget with this name exists, before any pointer use.
        auto* widget = child<QWidget>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), cls);
        QCOMPARE(pageOf(widget), page);
        QLayout* holder = layoutOf(widget);
        QVERIFY(holder);
        QCOMPARE(holder->objectName(), layout);
        // Grid layouts report a four-value position and box layouts a single index, which matches
        // the two shapes of FormRow::cell.
        if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
            // The spans start at 0 and the position at -1, so values left unset cannot match a
            // real cell such as {0, 0, 1, 1}.
            int row = -1, column = -1, row_span = 0, column_span = 0;
            grid->getItemPosition(grid->indexOf(widget), &row, &column, &row_span, &column_span);
            QCOMPARE(QList<int>({row, column, row_span, column_span}), cell);
        } else {
            QCOMPARE(QList<int>{holder->indexOf(widget)}, cell);
        }
        QCOMPARE(widget->isEnabled(), enabled);
        // Uses isHidden() instead of isVisible(): it reports only an explicit hide, which does not
        // depend on whether the window has been shown.
        QVERIFY(!widget->isHidden());
        // Rows with 0 points, the frames, skip the font check.
        if (points > 0)
            QCOMPARE(widget->font().pointSize(), points);
        QCOMPARE(widget->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(widget->toolTip().isEmpty());
        QVERIFY(widget->styleSheet().isEmpty());
        // For line edits, which include the ZFreqLineEdit and ClampedLineEdit rows, the form must
        // leave the text empty and set no validator.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->maxLength(), maxLength);
            QCOMPARE(edit->isClearButtonEnabled(), clear);
            QVERIFY(edit->text().isEmpty());
            QVERIFY(!edit->validator());
        } else {
            // A non-line-edit row must say -1, so a mistyped maxLength is not silently ignored.
            QCOMPARE(maxLength, -1);
        }
        // Run last because it switches the language, leaving the form in Russian.
        checkTexts(widget, english, russian);
    }

    // The scan pages' groups: titles centred, value fields of fixed width 100, spare width to the spacer.
    void scanGroupRows_data()
    {
        // Each group row holds a label, the value widget, an optional unit label, a spacer and the
        // enabling checkbox; the average row has no unit label, hence its four items.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("stretch");
        QTest::newRow("tq delay") << "horizontalLayout_311"
                                  << "0,4,0,2,0";
        QTest::newRow("tq cw") << "horizontalLayout_4"
                               << "0,4,0,2,0";
        QTest::newRow("tq average") << "horizontalLayout_9"
                                    << "0,0,2,0";
        QTest::newRow("tq resistance") << "horizontalLayout_12"
                                       << "0,4,0,2,0";
        QTest::newRow("hx delay") << "horizontalLayout_313"
                                  << "0,4,0,2,0";
        QTest::newRow("hx cw") << "horizontalLayout_402"
                               << "0,4,0,2,0";
        QTest::newRow("hx average") << "horizontalLayout_92"
                                    << "0,0,2,0";
        QTest::newRow("hx resistance") << "horizontalLayout_122"
                                       << "0,4,0,2,0";
    }

    // Checks the stretch factors item by item, then that the spacer comes second to last and the
    // checkbox last.
    void scanGroupRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, stretch);
        auto* box = child<QHBoxLayout>(row);
        QVERIFY(box);
        QStringList stretches;
        for (int i = 0; i < box->count(); ++i)
            stretches << QString::number(box->stretch(i));
        QCOMPARE(stretches.join(QLatin1Char(',')), stretch);
        // The spacer index is the item count minus 2: "0,4,0,2,0" has four commas and gives index
        // 3, while "0,0,2,0" gives index 2.
        const int spacer = stretch.count(QLatin1Char(',')) - 1;
        QVERIFY(box->itemAt(spacer)->spacerItem());
        QVERIFY(box->itemAt(spacer)->expandingDirections() & Qt::Horizontal);
        QVERIFY(qobject_cast<QCheckBox*>(box->itemAt(box->count() - 1)->widget()));
        // Item 1 is the value widget; only line edits are held to the fixed width of 100, so the
        // average spin box skips this check.
        QWidget* value = box->itemAt(1)->widget();
        if (qobject_cast<QLineEdit*>(value)) {
            QCOMPARE(value->minimumWidth(), 100);
            QCOMPARE(value->maximumWidth(), 100);
            QCOMPARE(value->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        }
    }

    void scanFrequencyBlock_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("grid");
        QTest::newRow("tq") << "verticalLayout_121"
                            << "gridLayout_171";
        QTest::newRow("hx") << "verticalLayout_12"
                            << "gridLayout_17";
    }

    // Checks the vertical layout of a scan page: the frequency grid first, a closing spacer at
    // index 6 taking all spare height, and the grid's spacings and column stretches.
    void scanFrequencyBlock()
    {
        QFETCH(QString, content);
        QFETCH(QString, grid);
        auto* box = child<QVBoxLayout>(content);
        QVERIFY(box);
        QCOMPARE(box->count(), 7);
        QCOMPARE(box->itemAt(0)->layout()->objectName(), grid);
        QCOMPARE(box->spacing(), 15);
        QCOMPARE(box->contentsMargins(), QMargins(10, 10, 10, 5));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(box->stretch(i), i == 6 ? 1 : 0);
        QVERIFY(box->itemAt(6)->spacerItem());
        // The closing spacer's size hint is 20 by 113.
        QCOMPARE(box->itemAt(6)->sizeHint(), QSize(20, 113));
        auto* frequencies = child<QGridLayout>(grid);
        QCOMPARE(frequencies->verticalSpacing(), 10);
        QCOMPARE(frequencies->horizontalSpacing(), 6);
        // Columns 1 and 3 stretch equally, so the line edits spanning columns 1 to 3 get both
        // stretched columns, while the combos spanning 1 to 2 get one.
        QCOMPARE(QList<int>({frequencies->columnStretch(0), frequencies->columnStretch(1),
                             frequencies->columnStretch(2), frequencies->columnStretch(3),
                             frequencies->columnStretch(4)}),
                 QList<int>({0, 2, 0, 2, 0}));
        // Labels of column 0 are left-aligned and vertically centred.
        for (int row = 0; row < 6; ++row) {
            // Column 0 of rows 0 to 5 holds the caption labels from kScanRows.
            auto* label = qobject_cast<QLabel*>(frequencies->itemAtPosition(row, 0)->widget());
            QVERIFY(label);
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    // Sets state in Russian, then switches to English and back, checking after each switch that
    // translated texts change while indexes, check states, typed text and added items stay.
    void retranslationKeepsTheState()
    {
        useLanguage(QStringLiteral("ru"));
        for (QComboBox* combo : {_ui->comb_tq_scan_points, _ui->comb_hx_scan_points})
            combo->addItems({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")});
        _ui->comb_tq_scan_points->setCurrentIndex(2);
        _ui->comb_hx_scan_points->setCurrentIndex(1);
        _ui->cb_tq_scan_cw_mode_enabled->setChecked(true);
        _ui->cb_hx_scan_time_avg_enabled->setChecked(true);
        // Appended after the form's own translated item, so it lands at index 1 and is selected
        // below.
        _ui->comb_tq_calib_standards->addItem(QStringLiteral("kit"), QStringLiteral("/tmp/kit"));
        _ui->comb_tq_calib_standards->setCurrentIndex(1);
        _ui->le_hx_scan_start->setText(QStringLiteral("12.500"));

        const QList<std::tuple<QString, QString, QString>> rounds{{"en", "Points:", "BW:"},
                                                                  {"ru", "Число\nточек:", "Полоса\nПЧ:"}};
        for (const auto& [language, points, band] : rounds) {
            useLanguage(language);
            QCOMPARE(_ui->label_341->text(), points);
            QCOMPARE(_ui->label_34->text(), points);
            QCOMPARE(_ui->label_371->text(), band);
            QCOMPARE(_ui->label_37->text(), band);
            // Item 0 comes from the form and follows the language; item 1 was added at run time
            // and must keep its text.
            QCOMPARE(_ui->comb_tq_calib_standards->itemText(0), language == QLatin1String("en")
                                                                    ? QStringLiteral("disabled")
                                                                    : QStringLiteral("отключено"));
            QCOMPARE(_ui->comb_tq_calib_standards->itemText(1), QStringLiteral("kit"));
            QCOMPARE(_ui->comb_tq_calib_standards->currentIndex(), 1);
            QCOMPARE(_ui->comb_tq_scan_points->currentIndex(), 2);
            QCOMPARE(_ui->comb_hx_scan_points->currentIndex(), 1);
            QCOMPARE(_ui->comb_tq_scan_points->itemText(2), QStringLiteral("300"));
            QVERIFY(_ui->cb_tq_scan_cw_mode_enabled->isChecked());
            QVERIFY(_ui->cb_hx_scan_time_avg_enabled->isChecked());
            QVERIFY(!_ui->cb_tq_scan_el_delay_enabled->isChecked());
            QCOMPARE(_ui->le_hx_scan_start->text(), QStringLiteral("12.500"));
            // The remove buttons must stay without text after each retranslation, not only at
            // start.
            for (QPushButton* remove :
                 {_ui->b_tq_calib_remove_open, _ui->b_tq_calib_remove_short, _ui->b_tq_calib_remove_load,
                  _ui->b_hx_calib_remove_open, _ui->b_hx_calib_remove_short, _ui->b_hx_calib_remove_load,
                  _ui->b_hx_calib_remove_through})
                QVERIFY2(remove->text().isEmpty(), qPrintable(remove->objectName()));
        }
    }

    // Checks the states the form sets before any controller runs: value fields disabled, the spin
    // box range and value, empty combos, and upload buttons disabled.
    void initialStates()
    {
        for (QWidget* value : std::initializer_list<QWidget*>{
                 _ui->le_tq_scan_el_delay_value, _ui->le_tq_scan_cw_mode_value,
                 _ui->sb_tq_scan_time_avg_value, _ui->le_tq_scan_ref_resist_value,
                 _ui->le_hx_scan_el_delay_value, _ui->le_hx_scan_cw_mode_value,
                 _ui->sb_hx_scan_time_avg_value, _ui->le_hx_scan_ref_resist_value})
            QVERIFY2(!value->isEnabled(), qPrintable(value->objectName()));
        for (QSpinBox* spin : {_ui->sb_tq_scan_time_avg_value, _ui->sb_hx_scan_time_avg_value}) {
            // Spin box range 1 to 100 with a start value of 10 and no prefix or suffix.
            QCOMPARE(spin->minimum(), 1);
            QCOMPARE(spin->maximum(), 100);
            QCOMPARE(spin->value(), 10);
            QVERIFY(spin->prefix().isEmpty());
            QVERIFY(spin->suffix().isEmpty());
            QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
        }
        for (QComboBox* combo : {_ui->comb_tq_scan_points, _ui->comb_tq_scan_band, _ui->comb_hx_scan_points,
                                 _ui->comb_hx_scan_band, _ui->comb_tq_calib_slot, _ui->comb_hx_calib_slot}) {
            // These combos start with no items, so the current index is -1 and the current text is
            // empty.
            QCOMPARE(combo->count(), 0);
            QCOMPARE(combo->currentIndex(), -1);
            QVERIFY(combo->currentText().isEmpty());
        }
        for (QComboBox* combo : {_ui->comb_tq_calib_standards, _ui->comb_hx_calib_standards}) {
            QCOMPARE(combo->count(), 1);
            // The form's single item in the standards combo has no item data, an invalid QVariant.
            QCOMPARE(combo->itemData(0), QVariant());
            QVERIFY(combo->itemData(0).toString().isEmpty());
        }
        QVERIFY(!_ui->b_tq_calib_upload->isEnabled());
        QVERIFY(!_ui->b_hx_calib_upload->isEnabled());
        QVERIFY(_ui->cb_tq_scan_time_avg_enabled->isEnabled());
        QVERIFY(!_ui->cb_tq_scan_time_avg_enabled->isChecked());
        QCOMPARE(_ui->le_tq_scan_cw_mode_value->cursorMoveStyle(), Qt::LogicalMoveStyle);
        QCOMPARE(_ui->le_hx_scan_start->cursorMoveStyle(), Qt::LogicalMoveStyle);
    }

    void delayFieldTakesSixCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("tq") << "le_tq_scan_el_delay_value";
        QTest::newRow("hx") << "le_hx_scan_el_delay_value";
    }

    // The field starts disabled and a disabled widget ignores key events, so it is enabled first.
    // "-9999" has 5 characters; of the typed "12" only "1" fits the length of 6, giving "-99991".
    void delayFieldTakesSixCharacters()
    {
        QFETCH(QString, name);
        auto* field = child<QLineEdit>(name);
        field->setEnabled(true);
        field->setText(QStringLiteral("-9999"));
        QCOMPARE(field->text(), QStringLiteral("-9999"));
        field->setFocus();
        // Moves the cursor to the end without selecting, so the typed keys append instead of
        // replacing text.
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("-99991"));
    }

    // 25 nines are cut to 20 by the max length. The clear-button action exists on the stop field
    // but not on the CW field, matching the clear column of kScanRows.
    void frequencyFieldsTakeTwentyCharacters()
    {
        _ui->le_hx_scan_stop->setText(QString(25, QLatin1Char('9')));
        QCOMPARE(_ui->le_hx_scan_stop->text().size(), 20);
        QVERIFY(_ui->le_hx_scan_stop->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")));
        QVERIFY(
            !_ui->le_hx_scan_cw_mode_value->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")));
    }

    void slotRows_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tq") << "tq";
        QTest::newRow("hx") << "hx";
    }

    // Checks the slot row's three items, the spacer between title and combo with its size and
    // policies, and that the spacer can be taken out and put back at index 1.
    void slotRows()
    {
        QFETCH(QString, mode);
        const bool tq = mode == QLatin1String("tq");
        QHBoxLayout* row = tq ? _ui->hl_tq_calib_slot : _ui->hl_hx_calib_slot;
        QSpacerItem* spacer = tq ? _ui->hs_tq_calib_slot : _ui->hs_hx_calib_slot;
        QCOMPARE(row->count(), 3);
        QCOMPARE(row->spacing(), 6);
        QCOMPARE(row->itemAt(0)->widget(), tq ? _ui->l_tq_calib_slot_title : _ui->l_hx_calib_slot_title);
        QCOMPARE(row->itemAt(1)->spacerItem(), spacer);
        QCOMPARE(row->itemAt(2)->widget(), tq ? _ui->comb_tq_calib_slot : _ui->comb_hx_calib_slot);
        // The spacer has a 40 by 20 hint and Minimum policies, so spare width goes to the combo,
        // whose horizontal policy is Expanding.
        QCOMPARE(spacer->sizeHint(), QSize(40, 20));
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        QCOMPARE((tq ? _ui->l_tq_calib_slot_title : _ui->l_hx_calib_slot_title)->alignment(),
                 Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);

        // The controllers take the spacer out and put it back between title and combo.
        row->removeItem(spacer);
        // Removing the spacer leaves the title and combo, so the combo moves to index 1.
        QCOMPARE(row->count(), 2);
        // Reinserting at index 1 restores the original title, spacer, combo order.
        row->insertSpacerItem(1, spacer);
        QCOMPARE(row->itemAt(1)->spacerItem(), spacer);
    }

    // The closing spacer heights differ: 160 on TQ and 40 on HX, whose page holds the extra
    // through row.
    void calibrationClosingSpacer_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("height");
        QTest::newRow("tq") << "verticalLayout_201" << 160;
        QTest::newRow("hx") << "verticalLayout_20" << 40;
    }

    // Each calibration page has eight items in its vertical layout, with the last one a vertically
    // expanding spacer that is the only item with stretch.
    void calibrationClosingSpacer()
    {
        QFETCH(QString, content);
        QFETCH(int, height);
        auto* box = child<QVBoxLayout>(content);
        QVERIFY(box);
        QCOMPARE(box->count(), 8);
        QCOMPARE(box->contentsMargins(), QMargins(10, 10, 10, 5));
        QCOMPARE(box->spacing(), 15);
        QVERIFY(box->itemAt(7)->spacerItem());
        QCOMPARE(box->itemAt(7)->sizeHint(), QSize(20, height));
        QVERIFY(box->itemAt(7)->expandingDirections() & Qt::Vertical);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(box->stretch(i), i == 7 ? 1 : 0);
    }

    // Spot-checks icons across both pages: 32-pixel icons on the large buttons and 28 on the
    // remove buttons, while the do-open button has none.
    void calibrationIconsAndPolicies()
    {
        const QList<std::tuple<QPushButton*, int>> icons{
            {_ui->b_tq_calib_create_standards, 32}, {_ui->b_hx_calib_open_standards_dir, 32},
            {_ui->b_tq_calib_remove_open, 28},      {_ui->b_hx_calib_remove_through, 28},
            {_ui->b_tq_calib_remove_all, 28},       {_ui->b_hx_calib_download, 32},
            {_ui->b_tq_calib_upload, 32},           {_ui->b_hx_calib_open_file, 32}};
        for (const auto& [button, size] : icons) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            QCOMPARE(button->iconSize(), QSize(size, size));
        }
        QVERIFY(_ui->b_tq_calib_do_open->icon().isNull());
        // The through button has a horizontal stretch of 3 in its row, a fixed-width remove
        // button, and an expanding slot combo.
        QCOMPARE(_ui->b_hx_calib_do_through->sizePolicy().horizontalStretch(), 3);
        QCOMPARE(_ui->b_tq_calib_remove_load->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(_ui->comb_hx_calib_slot->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    // From the title bar's menu button the chain runs through both scan pages.
    void scanTabChain()
    {
        // Twelve fields per mode; prefixes is parallel to fields and must keep the same length,
        // e.g. i = 4 gives "comb_tq_scan_points".
        const QStringList fields{"scan_start",          "scan_stop",
                                 "scan_center",         "scan_span",
                                 "scan_points",         "scan_band",
                                 "scan_el_delay_value", "scan_el_delay_enabled",
                                 "scan_cw_mode_value",  "scan_cw_mode_enabled",
                                 "scan_time_avg_value", "scan_time_avg_enabled"};
        const QStringList prefixes{"le_", "le_", "le_", "le_", "comb_", "comb_",
                                   "le_", "cb_", "le_", "cb_", "sb_",   "cb_"};
        // Holds 24 names: the 12 TQ names, then the 12 HX names.
        QStringList expected;
        for (const char* mode : {"tq", "hx"}) {
            for (int i = 0; i < fields.size(); ++i)
                expected << prefixes.at(i) + QLatin1String(mode) + QLatin1Char('_') + fields.at(i);
        }
        // The HX stretch follows the last TQ widget.
        QCOMPARE(chainFrom(_ui->cb_tq_scan_time_avg_enabled, 12), expected.mid(12));
        // From the menu button, the first 24 widgets in the chain are both scan pages in order.
        QCOMPARE(chainFrom(_ui->b_toggle_menu, expected.size()), expected);
        // The reference resistance widgets are not part of the stretch.
        QVERIFY(!expected.contains(QStringLiteral("le_tq_scan_ref_resist_value")));
    }

    void calibrationTabChain_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tq") << "tq";
        QTest::newRow("hx") << "hx";
    }

    // Builds the expected calibration chain of a page: the do/remove pairs, HX adding the through
    // pair, then remove-all, the slot combo, and the four file and transfer buttons.
    void calibrationTabChain()
    {
        QFETCH(QString, mode);
        QStringList order{"do_open", "remove_open", "do_short", "remove_short", "do_load", "remove_load"};
        if (mode == QLatin1String("hx"))
            order << "do_through"
                  << "remove_through";
        order << "remove_all";
        QStringList expected;
        for (const QString& name : order)
            expected << QStringLiteral("b_%1_calib_%2").arg(mode, name);
        expected << QStringLiteral("comb_%1_calib_slot").arg(mode);
        for (const char* name : {"download", "upload", "save_file", "open_file"})
            expected << QStringLiteral("b_%1_calib_%2").arg(mode, QLatin1String(name));
        auto* first = child<QWidget>(expected.first());
        // chainFrom skips its start, so it is asked for one name fewer and compared to the list
        // after the first button: 11 names for TQ and 13 for HX.
        QCOMPARE(chainFrom(first, expected.size() - 1), expected.mid(1));
        // Only for TQ: the last TQ calibration button hands focus to the first HX one, linking the
        // two pages' chains.
        if (mode == QLatin1String("tq"))
            QCOMPARE(_ui->b_tq_calib_open_file->nextInFocusChain(), _ui->b_hx_calib_do_open);
    }
};

// Provides main() and the application object the widgets need, then runs every private slot of the
// test class.
QTEST_MAIN(TestMainWindowVectorPages)
#include "tst_mainwindow_vectorpages.moc"
