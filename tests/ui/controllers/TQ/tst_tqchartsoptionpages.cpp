// The reflectometer chart option pages on the real main window: each page bound to the view the window
// selects, its controls driven as the user drives them, the view's configuration records checked.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/TQ/pccharts/TQChartsDTFPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsGridPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsLossPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsPhasePage.h"
#include "ui/controllers/TQ/pccharts/TQChartsSWRCircularPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsSWRLinePage.h"

#include "support/OptionPageProbe.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQChartFixtures.h"
#include "support/UIHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Ui::TQ::PgCharts_Page;
using Controller::Abstract::ZDTFFields;
using T = ZChart::TQ::ETQChartType;
using ZChart::TQ::ZTQChartConfig;

namespace {

// Converts a time in nanoseconds to the distance text the DTF fields should show: ns × 1e-9 gives
// seconds, times SPEED_OF_LIGHT gives metres in vacuum, times the velocity factor vf.
// QString::number ignores the default locale, so the result always uses '.' and two decimals, the
// same form the page fields show under the German default.
QString metres(double ns, double vf)
{
    return QString::number(ns * 1e-9 * ZChart::Config::ConfigDTFWindow::SPEED_OF_LIGHT * vf, 'f', 2);
}

} // namespace

// One main window and one set of pages serve every test function, so a value left in a view's
// configuration carries into the next test. Each test therefore sets the records it depends on
// before it looks at a page, for example through showDTF.
class TestTQChartsOptionPages : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Declared after _data, so it is destroyed first, while the temporary data directory still
    // exists.
    std::unique_ptr<MainWindow> _window;
    // One page per chart type, built as the charts page builds them.
    QHash<int, TQChartsBasePage*> _pages;

    // Creates a page on the window under the given name and runs initFactoryMethods before storing
    // it. Pages are keyed by chart type, and inserting an existing key replaces the old entry.
    // That is why the three impedance types each get their own page even though they share one
    // name. The pages are deleted by hand in cleanupTestCase.
    template <typename Page> Page* build(T type, const char* name)
    {
        auto* page = new Page(_window.get(), QLatin1String(name));
        page->initFactoryMethods();
        _pages.insert(int(type), page);
        return page;
    }

    // Returns null when no page is stored for the type or the stored page is of another class.
    // controls() and units() rely on this to pick the page kind with an if/else chain.
    template <typename Page> Page* page(T type) const { return qobject_cast<Page*>(_pages.value(int(type))); }

    // Returns null if no view sits at that corner or the view there is not a reflectometer view.
    // config() and dtf() dereference the result unchecked, so they need views 0 and 1, which
    // initTestCase verifies.
    ZChart::TQ::ZTQChartView* view(int corner) const
    {
        return qobject_cast<ZChart::TQ::ZTQChartView*>(_window->getChartViews().value(corner, nullptr));
    }
    ZTQChartConfig* config(int corner) const { return view(corner)->getConfig(); }
    ZChart::TQ::Config::TQConfigDTF* dtf(int view) const { return config(view)->getDTFConfig(); }

    // A failing QVERIFY here only returns from this helper; the test is still marked failed, but
    // the calling code runs on.
    void select(int corner) { QVERIFY(UIHarness::selectByClick(*_window, corner)); }

    // The view selected with the type, and only that type's page shown.
    void showType(int view, T type)
    {
        config(view)->setChartType(quint16(type));
        select(view);
        for (TQChartsBasePage* other : qAsConst(_pages))
            other->hide();
        _pages.value(int(type))->show();
    }

    // Behaves as a user would: focus, then select all and Backspace to clear the old text, then
    // type. QTRY_VERIFY polls until the focus has actually arrived. The final compare fails if the
    // field refused any typed character. An empty string leaves the field empty.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QCOMPARE(field->text(), text);
    }

    // Puts the DTF record into a known state: a 1–101 MHz scan with 201 points, domain 0 (time,
    // shown in ns), and the given velocity factor. The time limits are recomputed from that scan
    // and the window is then reset to the range. This way each DTF test starts from the same
    // window whatever earlier tests changed. The max_time check confirms the limits were derived.
    void showDTF(int view, double vf)
    {
        TqsTest::TQCharts::setScanRange(1e6, 101e6, 201);
        dtf(view)->setDomain(0);
        dtf(view)->setVelocityFactor(vf);
        dtf(view)->updateTimeLimits();
        dtf(view)->resetToRange();
        QVERIFY(dtf(view)->max_time > 0.0);
        showType(view, T::DTF);
    }

private slots:
    // The German default locale makes ',' the decimal separator. This lets the tests check that
    // fields accept "0,5" yet display "0.50", and that the spin boxes keep their own English
    // locale.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        // Registered so QSignalSpy can record the chart-type argument of signalConfigChanged and
        // qvariant_cast can read it back.
        qRegisterMetaType<T>();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        // The reflectometer preset is loaded after the window exists. Views 0 and 1 are only
        // checked once it is loaded.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_TQ);
        QVERIFY(view(0) && view(1));
        build<TQChartsDTFPage>(T::DTF, "DTF");
        // Both grid pages share one class and only differ by the type set on them. The same holds
        // for SMITH and POLAR on the circular page.
        build<TQChartsGridPage>(T::LOG_MAG, "LOG_MAG")->setChartType(quint16(T::LOG_MAG));
        build<TQChartsGridPage>(T::LIN_MAG, "LIN_MAG")->setChartType(quint16(T::LIN_MAG));
        build<TQChartsPhasePage>(T::PHASE, "LIN_PHASE");
        build<TQChartsLossPage>(T::LOSS, "LOSS");
        build<TQChartsSWRLinePage>(T::SWR, "SWR")->setChartType(quint16(T::SWR));
        build<TQChartsSWRCircularPage>(T::SMITH, "SMITH")->setChartType(quint16(T::SMITH));
        build<TQChartsSWRCircularPage>(T::POLAR, "POLAR")->setChartType(quint16(T::POLAR));
        for (T type : {T::IMP_ABS, T::IMP_RE, T::IMP_IM})
            build<TQChartsBasePage>(type, "IMP");
        for (TQChartsBasePage* page : qAsConst(_pages))
            QVERIFY(page->isHidden());
    }

    // The pages are deleted before the window, which _window destroys afterwards. The shared
    // configurator is returned to the DEFAULT preset.
    void cleanupTestCase()
    {
        qDeleteAll(_pages);
        _pages.clear();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    }

    void tags()
    {
        // The tag is "TQCharts_Page::" plus the name passed to build. The phase page was built as
        // "LIN_PHASE", so its tag reads LIN_PHASE, not PHASE.
        QCOMPARE(_pages.value(int(T::PHASE))->tag(), QStringLiteral("TQCharts_Page::LIN_PHASE"));
        QCOMPARE(_pages.value(int(T::DTF))->tag(), QStringLiteral("TQCharts_Page::DTF"));
    }

    // A view of another class binds no page; selecting a reflectometer view binds every page.
    void pagesFollowTheSelection()
    {
        // Selecting 1 and then 0 checks that every page, visible or hidden, rebinds to whichever
        // view was selected last.
        select(1);
        for (TQChartsBasePage* page : qAsConst(_pages))
            QCOMPARE(page->chartView(), view(1));
        select(0);
        for (TQChartsBasePage* page : qAsConst(_pages))
            QCOMPARE(page->chartView(), view(0));
    }

    // "stored" is the record's value after clamping and rounding, and "shown" is the spin box
    // text. LIN_MAG keeps its step scaled by 1000: 0.25 is stored as 250, and 5.0 is clamped to
    // 1.00 and stored as 1000. LOG_MAG and PHASE steps are whole numbers, so 10.4 becomes 10 and
    // 0.2 rises to the minimum of 1. The shown decimals vary per page and control: 2 for linear
    // and loss, 0 for dB and degree steps, 3 for SWR.
    void controls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("control"); // step, ref, limit, length, zoom
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        const int lin = int(T::LIN_MAG), log = int(T::LOG_MAG);
        QTest::newRow("LIN_MAG 0.25 kept as 250") << lin << "step" << 0.25 << 250.0 << "0.25";
        QTest::newRow("LIN_MAG 0.29 kept as 290") << lin << "step" << 0.29 << 290.0 << "0.29";
        QTest::newRow("LIN_MAG stops at 1") << lin << "step" << 5.0 << 1000.0 << "1.00";
        QTest::newRow("LIN_MAG ref stops at -0.2") << lin << "ref" << -1.0 << -0.2 << "-0.20";
        QTest::newRow("LOG_MAG whole decibels") << log << "step" << 10.4 << 10.0 << "10";
        QTest::newRow("LOG_MAG step from 1") << log << "step" << 0.2 << 1.0 << "1";
        QTest::newRow("LOG_MAG ref stops at 20") << log << "ref" << 30.0 << 20.0 << "20.00";
        QTest::newRow("PHASE whole degrees") << int(T::PHASE) << "step" << 30.4 << 30.0 << "30";
        QTest::newRow("PHASE ref stops at -180") << int(T::PHASE) << "ref" << -200.0 << -180.0 << "-180";
        QTest::newRow("LOSS length") << int(T::LOSS) << "length" << 12.5 << 12.5 << "12.50";
        QTest::newRow("SWR line limit up to 100") << int(T::SWR) << "limit" << 100.0 << 100.0 << "100.000";
        QTest::newRow("SWR line step") << int(T::SWR) << "step" << 3.0 << 3.0 << "3.000";
        QTest::newRow("SWR line ref stops at 50") << int(T::SWR) << "ref" << 60.0 << 50.0 << "50.000";
        QTest::newRow("SMITH limit stops at 9") << int(T::SMITH) << "limit" << 50.0 << 9.0 << "9.000";
        QTest::newRow("POLAR limit stops at 9") << int(T::POLAR) << "limit" << 9.5 << 9.0 << "9.000";
        QTest::newRow("SMITH zoom") << int(T::SMITH) << "zoom" << 2.5 << 2.5 << "2.500";
        QTest::newRow("POLAR zoom stops at 10") << int(T::POLAR) << "zoom" << 12.0 << 10.0 << "10.000";
    }

    // One control of each page: the value lands in its record of the selected view within the control's
    // range, the change is announced with the page's type, and the other view keeps its own value.
    void controls()
    {
        QFETCH(int, type);
        QFETCH(QString, control);
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        const T chart_type = T(type);
        // The loss length box is only enabled in domain 1 (dB/m), and the limit boxes only while
        // the limit line is on. Both are set before the page reads the record, so the isEnabled
        // check below holds.
        config(0)->getLossConfig()->setDomain(1);
        for (T swr : {T::SMITH, T::POLAR, T::SWR})
            config(0)->getSWRConfig(quint16(swr))->setLimitLineEnabled(true);
        showType(0, chart_type);

        QDoubleSpinBox* box = nullptr;
        std::function<double()> read;
        // Picks the spin box and a reader of the matching record field from the page kind. Grid
        // and circular records are looked up per chart type. The loss reader goes through
        // config(0) on every call instead of holding a record pointer.
        if (auto* grid = page<TQChartsGridPage>(chart_type)) {
            box = control == "step" ? grid->rows().stepSpinBox() : grid->rows().refSpinBox();
            auto* record = config(0)->getGridStepConfig(quint16(type));
            read = [record, control] {
                return control == "step" ? double(record->grid_step) : record->ref_level;
            };
        } else if (auto* phase = page<TQChartsPhasePage>(chart_type)) {
            box = control == "step" ? phase->rows().stepSpinBox() : phase->rows().refSpinBox();
            auto* record = config(0)->getPhaseConfig();
            read = [record, control] {
                return control == "step" ? record->getGridStep() : record->getRefLevel();
            };
        } else if (auto* loss = page<TQChartsLossPage>(chart_type)) {
            box = loss->rows().lengthSpinBox();
            read = [this] { return config(0)->getLossConfig()->getCableLength(); };
        } else if (auto* circular = page<TQChartsSWRCircularPage>(chart_type)) {
            box = control == "zoom" ? circular->zoomSpinBox() : circular->limitRows().limitSpinBox();
            auto* record = config(0)->getSWRCircularConfig(quint16(type));
            read = [record, control] {
                return control == "zoom" ? record->getZoomFactor() : record->getLimitLineValue();
            };
        } else if (auto* line = page<TQChartsSWRLinePage>(chart_type)) {
            box = control == "limit"
                      ? line->limitRows().limitSpinBox()
                      : (control == "step" ? line->gridRows().stepSpinBox() : line->gridRows().refSpinBox());
            auto* record = config(0)->getSWRLineConfig();
            read = [record, control] {
                return control == "limit"
                           ? record->getLimitLineValue()
                           : (control == "step" ? record->getGridStep() : record->getRefLevel());
            };
        }
        QVERIFY(box);
        QVERIFY(box->isEnabled());
        // The box keeps the English locale despite the German default, which is why "shown" always
        // uses '.'.
        QCOMPARE(box->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
        QSignalSpy changed(config(0), &ZTQChartConfig::signalConfigChanged);
        QSignalSpy other(config(1), &ZTQChartConfig::signalConfigChanged);
        // setValue lets QDoubleSpinBox clamp to its range and round to its decimals, exactly as
        // typed input would be.
        box->setValue(value);
        QCOMPARE(read(), stored);
        QCOMPARE(box->text(), shown);
        // The zoom goes straight to the view, which announces nothing.
        QCOMPARE(changed.isEmpty(), control == "zoom");
        for (const QList<QVariant>& arguments : changed)
            QCOMPARE(qvariant_cast<T>(arguments.at(0)), chart_type);
        QVERIFY(other.isEmpty());

        // The other view shows its own record; back to the first, the page shows the stored value again.
        showType(1, chart_type);
        QVERIFY(box->text() != shown);
        showType(0, chart_type);
        QCOMPARE(box->text(), shown);
    }

    void units_data() { TqsTest::OptionPages::addUnitRows<T>(); }

    // Only the grid and phase pages carry step/ref rows, so a unit row for any other type fails at
    // QVERIFY(rows).
    void units()
    {
        QFETCH(int, type);
        QFETCH(QString, unit);
        QFETCH(bool, visible);
        showType(0, T(type));
        const Controller::Abstract::ZStepRefRows* rows = nullptr;
        if (auto* grid = page<TQChartsGridPage>(T(type)))
            rows = &grid->rows();
        else if (auto* phase = page<TQChartsPhasePage>(T(type)))
            rows = &phase->rows();
        QVERIFY(rows);
        TqsTest::OptionPages::checkUnits(*rows, unit, visible);
    }

    void limitLineSwitch()
    {
        // The limit line is switched on and the page shown first, so the checkbox starts checked
        // and setChecked(false) is a real change.
        config(0)->getSWRConfig(quint16(T::SMITH))->setLimitLineEnabled(true);
        showType(0, T::SMITH);
        auto* smith = page<TQChartsSWRCircularPage>(T::SMITH);
        QVERIFY(smith->limitRows().limitSpinBox()->isEnabled());
        smith->limitRows().enabledCheckBox()->setChecked(false);
        QVERIFY(!config(0)->getSWRConfig(quint16(T::SMITH))->isLimitLineEnabled());
        QVERIFY(!smith->limitRows().limitSpinBox()->isEnabled());
    }

    void lossLengthFollowsTheUnit()
    {
        // Domain 1 is "dB/m", so the length box starts enabled. Switching to "dB" (index 0)
        // disables it but keeps the length of 3.0 in the box.
        config(0)->getLossConfig()->setDomain(1);
        config(0)->getLossConfig()->setCableLength(3.0);
        showType(0, T::LOSS);
        auto* loss = page<TQChartsLossPage>(T::LOSS);
        QCOMPARE(loss->rows().typeCombo()->itemText(0), QStringLiteral("dB"));
        QCOMPARE(loss->rows().typeCombo()->itemText(1), QStringLiteral("dB/m"));
        QVERIFY(loss->rows().lengthSpinBox()->isEnabled());
        loss->rows().typeCombo()->setCurrentIndex(0);
        QCOMPARE(config(0)->getLossConfig()->getDomain(), quint16(0));
        QVERIFY(!loss->rows().lengthSpinBox()->isEnabled());
        QCOMPARE(loss->rows().lengthSpinBox()->value(), 3.0);
    }

    // The plain base page used for impedance types holds exactly one label, the "no settings"
    // notice.
    void impedancePagesHaveNoSettings()
    {
        showType(0, T::IMP_RE);
        const QList<QLabel*> labels = _pages.value(int(T::IMP_RE))->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("No settings available."));
    }

    // Out-of-range input is clamped on commit: "2" becomes 1 and "0" becomes 0.1. The German "0,5"
    // is accepted and shown as "0.50". An emptied field reverts to the previous 0.66 on both
    // Return and Tab.
    void velocityFactor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2 + Return clamps to 1") << "2" << int(Qt::Key_Return) << 1.0 << "1.00";
        QTest::newRow("0,5 + Tab") << "0,5" << int(Qt::Key_Tab) << 0.5 << "0.50";
        QTest::newRow("0 + Return clamps to 0.1") << "0" << int(Qt::Key_Return) << 0.1 << "0.10";
        QTest::newRow("empty + Return keeps the value") << "" << int(Qt::Key_Return) << 0.66 << "0.66";
        QTest::newRow("empty + Tab keeps the value") << "" << int(Qt::Key_Tab) << 0.66 << "0.66";
    }

    // The velocity factor never leaves 0.1 .. 1: distances are divided by it.
    void velocityFactor()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        // showDTF resets the factor to 0.66 for every row, so the empty-input rows have a known
        // value to fall back to.
        showDTF(0, 0.66);
        auto* dtf_page = page<TQChartsDTFPage>(T::DTF);
        Ui::Components::ClampedLineEdit* field = dtf_page->fields().field(ZDTFFields::VF);
        QCOMPARE(field->text(), QStringLiteral("0.66"));
        typeInto(field, typed);
        QTest::keyClick(field, Qt::Key(key));
        // QTRY_COMPARE waits, because the rewritten text may only appear once the key event has
        // been processed.
        QTRY_COMPARE(field->text(), shown);
        QCOMPARE(dtf(0)->getVelocityFactor(), stored);
        field->clearFocus();
    }

    // An emptied window field applies nothing: the window keeps its start.
    void emptiedStartKeepsTheWindow()
    {
        showDTF(0, 0.66);
        // The start is changed on the record after the page was shown, so showType is called again
        // to make the page re-read it before the field is checked.
        dtf(0)->setStart(10.0);
        showType(0, T::DTF);
        auto* dtf_page = page<TQChartsDTFPage>(T::DTF);
        Ui::Components::ClampedLineEdit* start = dtf_page->fields().field(ZDTFFields::START);
        QCOMPARE(start->text(), QStringLiteral("10.00"));
        typeInto(start, QString());
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(dtf(0)->getStart(), 10.0);
        QCOMPARE(start->text(), QStringLiteral("10.00"));
        start->clearFocus();
    }

    // A stop below the window's least span is raised to it, in either domain; the fields carry no tip.
    void raisedStopTakesTheLeastSpan_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<QString>("unit");
        QTest::newRow("time") << 0 << "ns";
        QTest::newRow("distance") << 1 << "m";
    }

    void raisedStopTakesTheLeastSpan()
    {
        QFETCH(int, domain);
        QFETCH(QString, unit);
        showDTF(0, 0.66);
        auto* dtf_page = page<TQChartsDTFPage>(T::DTF);
        const ZDTFFields& fields = dtf_page->fields();
        fields.domainCombo()->setCurrentIndex(domain);
        Ui::Components::ClampedLineEdit* stop = fields.field(ZDTFFields::STOP);
        typeInto(stop, QStringLiteral("0.01"));
        QTest::keyClick(stop, Qt::Key_Return);
        const QString raised = stop->text();
        QVERIFY(raised.toDouble() > 0.01);
        for (const QLabel* label : fields.unitLabels())
            QCOMPARE(label->text(), unit);
        // The loop assumes the field enum runs contiguously from START to VF.
        for (int i = ZDTFFields::START; i <= ZDTFFields::VF; ++i)
            QVERIFY(fields.field(ZDTFFields::Field(i))->toolTip().isEmpty());
        stop->clearFocus();
        // The domain is put back to time, because the record is shared with the tests that follow.
        fields.domainCombo()->setCurrentIndex(0);
    }

    // Time to distance: the four units read metres and the values are rewritten at once.
    void domainToDistance()
    {
        showDTF(0, 0.66);
        auto* dtf_page = page<TQChartsDTFPage>(T::DTF);
        const ZDTFFields& fields = dtf_page->fields();
        for (QLabel* unit : fields.unitLabels())
            QCOMPARE(unit->text(), QStringLiteral("ns"));
        QSignalSpy changed(config(0), &ZTQChartConfig::signalConfigChanged);
        fields.domainCombo()->setCurrentIndex(1);
        QCOMPARE(dtf(0)->getDomain(), quint16(1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qvariant_cast<T>(changed.first().at(0)), T::DTF);
        for (QLabel* unit : fields.unitLabels())
            QCOMPARE(unit->text(), QStringLiteral("m"));
        QCOMPARE(fields.field(ZDTFFields::START)->text(), metres(dtf(0)->start, 0.66));
        QCOMPARE(fields.field(ZDTFFields::STOP)->text(), metres(dtf(0)->stop, 0.66));
        QCOMPARE(fields.field(ZDTFFields::CENTER)->text(), metres(dtf(0)->center, 0.66));
        QCOMPARE(fields.field(ZDTFFields::SPAN)->text(), metres(dtf(0)->span, 0.66));
        QVERIFY(fields.field(ZDTFFields::STOP)->text().toDouble() > 0.0);
    }
};

QTEST_MAIN(TestTQChartsOptionPages)
#include "tst_tqchartsoptionpages.moc"
