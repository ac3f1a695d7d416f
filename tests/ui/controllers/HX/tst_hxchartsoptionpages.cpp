// The option pages of the two-port charts page on the real main window and chart views, with the instrument
// emulator connected: a view is selected as the window selects it, values are typed, stepped or set on the
// pages' own controls, and the view's configuration and its change signal are checked. The default locale
// writes "," as its decimal point, so a spin box that follows it would not take "0.5".
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/EnumPrinter.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/TranslateRegistry.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/controllers/HX/PCHXCharts.h"
#include "ui/controllers/HX/pccharts/HXChartsDTFPage.h"
#include "ui/controllers/HX/pccharts/HXChartsGridPage.h"
#include "ui/controllers/HX/pccharts/HXChartsLossPage.h"
#include "ui/controllers/HX/pccharts/HXChartsPhasePage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRCircularPage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRLinePage.h"

#include "support/DeviceLinkInit.h"
#include "support/OptionPageProbe.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Controller::HX::PCHXCharts;
using TqsTest::InstrumentEmulator;
using ZChart::HX::EHXChartType;
using ZChart::HX::ZHXChartConfig;
using ZChart::HX::ZHXChartView;
using ZCore::MLocalization;
using ZData::EDeviceClasses;
using namespace Ui::HX::PgCharts_Page;
using Field = Controller::Abstract::ZDTFFields::Field;
using DTF = Controller::Abstract::ZDTFFields;
using T = EHXChartType;

namespace {

// Names a control on an option page for the controls rows; controlOf maps each name to the widget
// of the page that is shown.
enum class Control { Step, Ref, Limit, Enabled, LossType, Length, Zoom };
// Set calls setValue directly, StepUp calls stepBy with the input read as a step count, and Type
// selects the box's text, types the input and presses Return.
enum class Action { Set, StepUp, Type };
// What the configuration holds after the change.
enum class Stored {
    // The raw grid_step member of the type's grid record, not the getter. For LIN_MAG it holds
    // thousandths of the shown value: typing 0.5 stores 500.
    GridStepRaw,
    GridRef,
    PhaseStep,
    PhaseRef,
    LossLength,
    LossType,
    Limit,
    LimitEnabled,
    SWRStep,
    SWRRef,
    // Read from the view's getZoomFactor rather than from a record of the configuration.
    Zoom
};

// In the controls rows it means that no signalConfigChanged may be emitted at all. In pagePerType
// it fills the column for pages that are neither grid nor SWR pages, where nothing is compared.
constexpr int NO_SIGNAL = -1;

} // namespace

// Lets QTest::addColumn and QFETCH carry these enums in data rows; without it those columns do not
// compile.
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Stored)

namespace {

// Counts the retranslations of a DTF page whose connections were asked for three times.
class CountingDTFPage : public HXChartsDTFPage {
public:
    using HXChartsDTFPage::HXChartsDTFPage;
    // Starts at zero and is read as a baseline before the language signal, so calls made during
    // construction or connection do not count.
    int retranslations = 0;

protected:
    // Counts each call, then runs the page's own retranslation, so the texts still change as
    // usual.
    void retranslate() override
    {
        ++retranslations;
        HXChartsDTFPage::retranslate();
    }
};

// Converts a time in nanoseconds to a distance with two decimals, as the DTF fields show it. For
// example, 10 ns at a factor of 0.66 gives 0.66 × 299792458 × 10 / 1e9 = 1.9786…, shown as "1.98".
QString metres(double ns, double vf)
{
    return QString::number(vf * 299792458.0 * ns / 1e9, 'f', 2);
}

} // namespace

// Drives the real option pages of the HX charts controller. A fresh emulator session is opened
// before each test and closed after it, and both views start every test from the values
// presetRecords writes.
class TestHXChartsOptionPages : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Owns the main window for the whole run. The views and option pages are reached through it.
    std::unique_ptr<MainWindow> _window;
    // Replaced in each init and handed back to TwoPortSession::disconnect in cleanup.
    std::unique_ptr<InstrumentEmulator> _emu;
    // Looked up from the class pages once and not owned here. It stays valid across sessions and
    // is only checked for being loaded.
    PCHXCharts* _page = nullptr;

    // Null when the corner has no view or its view is not an HX view.
    ZHXChartView* view(int corner) const
    {
        return qobject_cast<ZHXChartView*>(_window->getChartViews().value(corner, nullptr));
    }

    // As the user's click does.
    void select(int corner)
    {
        // Goes through the window's own click selection, so the controller binds its page exactly
        // as it would for the user.
        QVERIFY(UIHarness::selectByClick(*_window, corner));
        QCOMPARE(_page->selectedChartView(), view(corner));
    }

    // The view on S11 with the type, selected: its option page is the one shown.
    void showType(int corner, T type)
    {
        // Sets the channel before the type, so that the view is on S11 when its type and page are
        // set.
        view(corner)->setScanChannel(1);
        view(corner)->setChartType(quint16(type));
        // Confirms that the view accepted the type before selecting it; otherwise the page checked
        // next would be the wrong one.
        QCOMPARE(view(corner)->getChartType(), quint16(type));
        select(corner);
        // After selection, the option page for the type must actually be visible, not merely
        // present in the cell.
        QVERIFY(_page->optionPage(int(type))->isVisible());
    }

    // Returns null when the page for the type is not of class Page. The tests rely on this to tell
    // page kinds apart.
    template <typename Page> Page* page(T type) const
    {
        return qobject_cast<Page*>(_page->optionPage(int(type)));
    }

    HXChartsDTFPage* dtfPage() const { return page<HXChartsDTFPage>(T::DTF); }
    // The DTF record that the DTF page edits for the view at that corner.
    ZChart::HX::Config::HXConfigDTF* dtf(int corner) const
    {
        return view(corner)->getConfig()->getDTFConfig();
    }

    // Checks the page classes in order. Grid and phase pages return the ref box for any control
    // except Step. On any SWR page, Limit and Enabled are answered before the subclass checks. A
    // circular page has only Zoom, and a type with none of these pages gets null.
    QWidget* controlOf(T type, Control which) const
    {
        QWidget* page_widget = _page->optionPage(int(type));
        if (auto* grid = qobject_cast<HXChartsGridPage*>(page_widget))
            return which == Control::Step ? grid->rows().stepSpinBox() : grid->rows().refSpinBox();
        if (auto* phase = qobject_cast<HXChartsPhasePage*>(page_widget))
            return which == Control::Step ? phase->rows().stepSpinBox() : phase->rows().refSpinBox();
        if (auto* loss = qobject_cast<HXChartsLossPage*>(page_widget))
            return which == Control::LossType ? static_cast<QWidget*>(loss->rows().typeCombo())
                                              : loss->rows().lengthSpinBox();
        auto* swr = qobject_cast<HXChartsSWRPage*>(page_widget);
        if (!swr)
            return nullptr;
        if (which == Control::Limit)
            return swr->limitRows().limitSpinBox();
        if (which == Control::Enabled)
            return swr->limitRows().enabledCheckBox();
        if (auto* circular = qobject_cast<HXChartsSWRCircularPage*>(swr))
            return which == Control::Zoom ? circular->zoomSpinBox() : nullptr;
        if (auto* line = qobject_cast<HXChartsSWRLinePage*>(swr))
            return which == Control::Step ? line->gridRows().stepSpinBox() : line->gridRows().refSpinBox();
        return nullptr;
    }

    // Reads the value for the field straight from the view's configuration, bypassing the page, so
    // a control's effect is checked where it is stored.
    double storedValue(int corner, T type, Stored field) const
    {
        ZHXChartConfig* config = view(corner)->getConfig();
        switch (field) {
        case Stored::GridStepRaw:
            return double(config->getGridStepConfig(quint16(type))->grid_step);
        case Stored::GridRef:
            return config->getGridStepConfig(quint16(type))->getRefLevel();
        case Stored::PhaseStep:
            return config->getPhaseConfig()->getGridStep();
        case Stored::PhaseRef:
            return config->getPhaseConfig()->getRefLevel();
        case Stored::LossLength:
            return config->getLossConfig()->getCableLength();
        case Stored::LossType:
            // The loss domain comes back as a number: 0 for the dB entry and 1 for dB/m, as
            // lossLengthFollowsTheUnit checks.
            return config->getLossConfig()->getDomain();
        case Stored::Limit:
            return config->getSWRConfig(quint16(type))->getLimitLineValue();
        case Stored::LimitEnabled:
            // Maps the flag to 1.0 or 0.0 so that every field can be returned as a double.
            return config->getSWRConfig(quint16(type))->isLimitLineEnabled() ? 1.0 : 0.0;
        case Stored::SWRStep:
            // Casts to the SWR line record, which has a grid step; only the SWR type's rows use
            // this field.
            return dynamic_cast<ZChart::HX::Config::HXConfigSWRLine*>(config->getSWRConfig(quint16(type)))
                ->getGridStep();
        case Stored::SWRRef:
            return dynamic_cast<ZChart::HX::Config::HXConfigSWRLine*>(config->getSWRConfig(quint16(type)))
                ->getRefLevel();
        case Stored::Zoom:
            return view(corner)->getZoomFactor();
        }
        // Reached only for a value outside the enum.
        return 0.0;
    }

    // Known values on every record of the view, the limit lines enabled and the loss per metre.
    static void presetRecords(ZHXChartView* chart_view)
    {
        // Gives each test known starting values. Every stepped row in controls_data begins from
        // these, so changing one here changes the expected results.
        ZHXChartConfig* config = chart_view->getConfig();
        // Stored raw as 200, which the LIN_MAG step box shows as 0.20; one step up gives 0.30,
        // stored as 300.
        config->getLinMagConfig()->setGridStep(200.0F);
        // Two steps of 0.05 from 0.4 give the 0.5 that the ref row expects.
        config->getLinMagConfig()->setRefLevel(0.4);
        // One step of 0.25 from 20 gives the 20.25 that the LOG_MAG row expects.
        config->getLogMagConfig()->setGridStep(20.0F);
        config->getLogMagConfig()->setRefLevel(-40.0);
        // One step of 5 from 60 gives 65; changeBehindThePage also reads this 60 as the step the
        // page shows first.
        config->getPhaseConfig()->setGridStep(60.0);
        config->getPhaseConfig()->setRefLevel(0.0);
        // Domain 1 is the dB/m entry, so the length box starts enabled and can be typed into and
        // stepped.
        config->getLossConfig()->setDomain(1);
        // One step of 5 from 1 gives the 6 that the LOSS row expects.
        config->getLossConfig()->setCableLength(1.0);
        for (T type : {T::SMITH, T::POLAR, T::SWR}) {
            config->getSWRConfig(quint16(type))->setLimitLineEnabled(true);
            // The POLAR row steps from this 2.0 by 0.5 to 2.5, and limitLineSwitch expects each of
            // the three boxes to start checked.
            config->getSWRConfig(quint16(type))->setLimitLineValue(2.0);
        }
        for (T type : {T::SMITH, T::POLAR})
            config->getSWRCircularConfig(quint16(type))->setZoomFactor(1.0);
    }

    // The view with the scan's full window in time and the velocity factor; the DTF page shown.
    void showDTF(int corner, double vf)
    {
        // Domain 0 is time, with the units reading "ns", so each DTF test starts in time before
        // any switch.
        dtf(corner)->setDomain(0);
        dtf(corner)->setVelocityFactor(vf);
        // Resets the window to the scan's full range at the new factor. The check that follows
        // makes sure the range is not empty.
        dtf(corner)->resetToFullRange();
        QVERIFY(dtf(corner)->max_time > 0.0);
        showType(corner, T::DTF);
    }

    // Replaces the field's whole text by key presses, as a user would.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // Waits for focus, which is granted through the active window rather than at once.
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        // Removes the selected text. For an empty input the field is left empty.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Fails if the field rejected any of the typed characters.
        QCOMPARE(field->text(), text);
    }

    static void useLanguage(const char* language)
    {
        MLocalization::instance().loadLanguage(MLocalization::instance().trFilePath(QLatin1String(language)));
    }

private slots:
    // Runs once. The locale, the window, the device link and the controller page are shared by
    // every test.
    void initTestCase()
    {
        // Set before the window is built, so every widget created afterwards sees a locale that
        // writes "," as its decimal point.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        // Needed so that QSignalSpy can record the chart type argument of signalConfigChanged and
        // qvariant_cast can read it back.
        qRegisterMetaType<EHXChartType>();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        _window->activateWindow();
        // Typed input and focus checks depend on the window being the active one.
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        _page = UIHarness::classPage<PCHXCharts>(EDeviceClasses::VNA_HX);
        QVERIFY(_page);
    }

    // Each test gets its own connected session, and the page is expected to be loaded once it is
    // connected.
    void init()
    {
        _emu = TqsTest::TwoPortSession::connect();
        QVERIFY(_emu);
        QVERIFY(_page->isLoaded());
        // Opens the charts page in the window before any view is selected.
        _page->slotOpenTargetPage();
        // Only the first two corners are used by these tests.
        for (int corner = 0; corner < 2; ++corner)
            presetRecords(view(corner));
    }

    // Puts English back for the next test, whose expected texts are English, then ends the session
    // that init opened.
    void cleanup()
    {
        if (MLocalization::instance().currentTrFile() != MLocalization::instance().trFilePath("en"))
            useLanguage("en");
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));
    }

    // Each type gets its own page class, the grid and SWR pages set to their type.
    void pagePerType_data()
    {
        // The type whose page is looked up.
        QTest::addColumn<int>("type");
        // The class name the page's meta object must report.
        QTest::addColumn<QString>("class_name");
        // The chart type that a grid or SWR page must hold.
        QTest::addColumn<int>("page_type");
        QTest::newRow("DTF") << int(T::DTF) << "Ui::HX::PgCharts_Page::HXChartsDTFPage" << NO_SIGNAL;
        QTest::newRow("LIN_MAG") << int(T::LIN_MAG) << "Ui::HX::PgCharts_Page::HXChartsGridPage"
                                 << int(T::LIN_MAG);
        QTest::newRow("LOG_MAG") << int(T::LOG_MAG) << "Ui::HX::PgCharts_Page::HXChartsGridPage"
                                 << int(T::LOG_MAG);
        QTest::newRow("PHASE") << int(T::PHASE) << "Ui::HX::PgCharts_Page::HXChartsPhasePage" << NO_SIGNAL;
        QTest::newRow("LOSS") << int(T::LOSS) << "Ui::HX::PgCharts_Page::HXChartsLossPage" << NO_SIGNAL;
        QTest::newRow("SWR") << int(T::SWR) << "Ui::HX::PgCharts_Page::HXChartsSWRLinePage" << int(T::SWR);
        QTest::newRow("SMITH") << int(T::SMITH) << "Ui::HX::PgCharts_Page::HXChartsSWRCircularPage"
                               << int(T::SMITH);
        QTest::newRow("POLAR") << int(T::POLAR) << "Ui::HX::PgCharts_Page::HXChartsSWRCircularPage"
                               << int(T::POLAR);
        // Group delay has only the base page, with no controls of its own.
        QTest::newRow("GROUP_DELAY") << int(T::GROUP_DELAY) << "Ui::HX::PgCharts_Page::HXChartsBasePage"
                                     << NO_SIGNAL;
    }

    void pagePerType()
    {
        QFETCH(int, type);
        QFETCH(QString, class_name);
        QFETCH(int, page_type);
        HXChartsBasePage* option_page = _page->optionPage(type);
        QVERIFY(option_page);
        QCOMPARE(QString::fromLatin1(option_page->metaObject()->className()), class_name);
        // Only grid and SWR pages are shared by several types, so only they are asked for their
        // type.
        if (auto* grid = qobject_cast<HXChartsGridPage*>(option_page))
            QCOMPARE(int(grid->chartType()), page_type);
        if (auto* swr = qobject_cast<HXChartsSWRPage*>(option_page))
            QCOMPARE(int(swr->chartType()), page_type);
    }

    void controls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Control>("control");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<Stored>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("signal");
        // In the signal column, each row except the zoom rows expects its own type.
        const int lin = int(T::LIN_MAG), log = int(T::LOG_MAG), phase = int(T::PHASE), swr = int(T::SWR);
        // Typed with "." as the decimal point under the German default locale, so the box must not
        // follow that locale.
        QTest::newRow("LIN_MAG step typed in thousandths")
            << lin << Control::Step << Action::Type << "0.5" << Stored::GridStepRaw << 500.0 << "0.50" << lin;
        // From the preset 0.20, one step of 0.1 gives 0.30, stored as 300.
        QTest::newRow("LIN_MAG step stepped by 0.1")
            << lin << Control::Step << Action::StepUp << "1" << Stored::GridStepRaw << 300.0 << "0.30" << lin;
        // A value of 5 is clamped to the box's maximum of 1.00, stored as 1000.
        QTest::newRow("LIN_MAG step stops at 1")
            << lin << Control::Step << Action::Set << "5" << Stored::GridStepRaw << 1000.0 << "1.00" << lin;
        QTest::newRow("LIN_MAG ref stepped by 0.05")
            << lin << Control::Ref << Action::StepUp << "2" << Stored::GridRef << 0.5 << "0.50" << lin;
        QTest::newRow("LIN_MAG ref stops at -0.2")
            << lin << Control::Ref << Action::Set << "-1" << Stored::GridRef << -0.2 << "-0.20" << lin;
        QTest::newRow("LOG_MAG step in dB") << log << Control::Step << Action::StepUp << "1"
                                            << Stored::GridStepRaw << 20.25 << "20.25" << log;
        QTest::newRow("LOG_MAG step stops at 50")
            << log << Control::Step << Action::Set << "75" << Stored::GridStepRaw << 50.0 << "50.00" << log;
        QTest::newRow("LOG_MAG ref stepped by 5")
            << log << Control::Ref << Action::StepUp << "1" << Stored::GridRef << -35.0 << "-35.00" << log;
        QTest::newRow("LOG_MAG ref stops at -100")
            << log << Control::Ref << Action::Set << "-130" << Stored::GridRef << -100.0 << "-100.00" << log;
        // The phase box shows whole degrees, so 30.4 is rounded to 30.
        QTest::newRow("PHASE step in whole degrees")
            << phase << Control::Step << Action::Set << "30.4" << Stored::PhaseStep << 30.0 << "30" << phase;
        QTest::newRow("PHASE step stepped by 5")
            << phase << Control::Step << Action::StepUp << "1" << Stored::PhaseStep << 65.0 << "65" << phase;
        QTest::newRow("PHASE ref stops at 180")
            << phase << Control::Ref << Action::Set << "200" << Stored::PhaseRef << 180.0 << "180" << phase;
        QTest::newRow("LOSS length typed") << int(T::LOSS) << Control::Length << Action::Type << "12.5"
                                           << Stored::LossLength << 12.5 << "12.50" << int(T::LOSS);
        QTest::newRow("LOSS length stepped by 5") << int(T::LOSS) << Control::Length << Action::StepUp << "1"
                                                  << Stored::LossLength << 6.0 << "6.00" << int(T::LOSS);
        // The SWR line limit goes up to 100, while the circular pages stop at 9.
        QTest::newRow("SWR line limit takes 50")
            << swr << Control::Limit << Action::Set << "50" << Stored::Limit << 50.0 << "50.000" << swr;
        QTest::newRow("SWR line limit stops at 100")
            << swr << Control::Limit << Action::Set << "120" << Stored::Limit << 100.0 << "100.000" << swr;
        QTest::newRow("SWR line step stepped by 1")
            << swr << Control::Step << Action::StepUp << "1" << Stored::SWRStep << 3.0 << "3.000" << swr;
        QTest::newRow("SWR line ref stops at 50")
            << swr << Control::Ref << Action::Set << "60" << Stored::SWRRef << 50.0 << "50.000" << swr;
        QTest::newRow("SMITH limit stops at 9") << int(T::SMITH) << Control::Limit << Action::Set << "50"
                                                << Stored::Limit << 9.0 << "9.000" << int(T::SMITH);
        QTest::newRow("POLAR limit stepped by 0.5")
            << int(T::POLAR) << Control::Limit << Action::StepUp << "1" << Stored::Limit << 2.5 << "2.500"
            << int(T::POLAR);
        // A typed value above the maximum is clamped when Return is pressed, just as a value set
        // in code is.
        QTest::newRow("POLAR limit stops at 9") << int(T::POLAR) << Control::Limit << Action::Type << "9.5"
                                                << Stored::Limit << 9.0 << "9.000" << int(T::POLAR);
        // The zoom goes straight to the view and not to a configuration record, so no
        // signalConfigChanged is expected.
        QTest::newRow("SMITH zoom straight to the view")
            << int(T::SMITH) << Control::Zoom << Action::Type << "2.5" << Stored::Zoom << 2.5 << "2.500"
            << NO_SIGNAL;
        QTest::newRow("POLAR zoom stops at 10") << int(T::POLAR) << Control::Zoom << Action::Set << "12"
                                                << Stored::Zoom << 10.0 << "10.000" << NO_SIGNAL;
    }

    // The value reaches its record through the page's own control, within the control's range, and the
    // change is announced with the page's type; the page shows it again after another view was shown.
    void controls()
    {
        QFETCH(int, type);
        QFETCH(Control, control);
        QFETCH(Action, action);
        QFETCH(QString, input);
        QFETCH(Stored, field);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(int, signal);
        showType(0, T(type));
        // Only spin box controls are exercised here. A check box or combo control would fail this
        // cast.
        auto* box = qobject_cast<QDoubleSpinBox*>(controlOf(T(type), control));
        QVERIFY(box);
        QVERIFY(box->isEnabled());
        // The spy starts only after showType, so selecting the view and showing its page are not
        // counted.
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        switch (action) {
        case Action::Set:
            box->setValue(input.toDouble());
            break;
        case Action::StepUp:
            box->stepBy(input.toInt());
            break;
        case Action::Type:
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, input);
            QTest::keyClick(box, Qt::Key_Return);
            break;
        }
        // Compared exactly, after the box has applied its own range and rounding.
        QCOMPARE(storedValue(0, T(type), field), stored);
        QCOMPARE(box->text(), shown);
        if (signal == NO_SIGNAL) {
            QVERIFY(changed.isEmpty());
        } else {
            QVERIFY(!changed.isEmpty());
            // Several emissions are allowed, but every one must name the changed type.
            for (const QList<QVariant>& arguments : changed)
                QCOMPARE(int(qvariant_cast<EHXChartType>(arguments.at(0))), signal);
        }

        // Another view of the same type and back: each shows its own record.
        showType(1, T(type));
        QVERIFY(box->text() != shown);
        select(0);
        // Selecting corner 0 again reloads its changed record into the same box.
        QCOMPARE(box->text(), shown);
    }

    // The rows, with their type, unit and visible columns, come from the shared option page
    // helper.
    void units_data() { TqsTest::OptionPages::addUnitRows<T>(); }

    void units()
    {
        QFETCH(int, type);
        QFETCH(QString, unit);
        QFETCH(bool, visible);
        showType(0, T(type));
        // Only grid and phase pages have step and ref rows; any other type fails the check that
        // follows.
        const Controller::Abstract::ZStepRefRows* rows = nullptr;
        if (auto* grid = page<HXChartsGridPage>(T(type)))
            rows = &grid->rows();
        else if (auto* phase = page<HXChartsPhasePage>(T(type)))
            rows = &phase->rows();
        QVERIFY(rows);
        TqsTest::OptionPages::checkUnits(*rows, unit, visible);
        // Expected in English because cleanup restores the language after each test.
        QCOMPARE(rows->titleLabel()->text(), QStringLiteral("Grid step"));
        // The linear boxes share one width.
        if (type == int(T::LIN_MAG))
            QCOMPARE(rows->stepSpinBox()->width(), rows->refSpinBox()->width());
    }

    void velocityFactor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        // Values above 1 are clamped to 1.
        QTest::newRow("2 + Return clamps to 1") << "2" << int(Qt::Key_Return) << 1.0 << "1.00";
        // The field takes "," as the decimal point and shows the value with ".".
        QTest::newRow("0,5 + Return") << "0,5" << int(Qt::Key_Return) << 0.5 << "0.50";
        QTest::newRow("0,5 + Tab") << "0,5" << int(Qt::Key_Tab) << 0.5 << "0.50";
        QTest::newRow("0 + Tab clamps to 0.1") << "0" << int(Qt::Key_Tab) << 0.1 << "0.10";
        QTest::newRow("0 + Return clamps to 0.1") << "0" << int(Qt::Key_Return) << 0.1 << "0.10";
        // An empty entry is not applied; the earlier value comes back unchanged.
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
        // Every row starts from a factor of 0.66, so a stored 0.66 means the entry was refused or
        // left the value unchanged.
        showDTF(0, 0.66);
        Ui::Components::ClampedLineEdit* field = dtfPage()->fields().field(DTF::VF);
        QCOMPARE(field->text(), QStringLiteral("0.66"));
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        typeInto(field, typed);
        // Return and Tab both have to apply the entry, so the rows cover each key for the same
        // input.
        QTest::keyClick(field, Qt::Key(key));
        // Waits for the text, since the field can rewrite it after the key event.
        QTRY_COMPARE(field->text(), shown);
        QCOMPARE(dtf(0)->getVelocityFactor(), stored);
        // Rows that keep 0.66 must emit nothing; every other row must emit exactly once, for the
        // DTF type.
        if (stored == 0.66) {
            QVERIFY(changed.isEmpty());
        } else {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(qvariant_cast<EHXChartType>(changed.first().at(0)), T::DTF);
        }
        // Drops the field's focus before the next row.
        field->clearFocus();
    }

    // Time to distance: the four units read metres and the values are rewritten at once.
    void domainToDistance()
    {
        showDTF(0, 0.66);
        const DTF& fields = dtfPage()->fields();
        // In time, the start, stop, center and span fields all read "ns".
        for (QLabel* unit : fields.unitLabels())
            QCOMPARE(unit->text(), QStringLiteral("ns"));
        // The stop field shows the record's stop, stored in nanoseconds, with two decimals.
        QCOMPARE(fields.field(DTF::STOP)->text(), QString::number(dtf(0)->stop, 'f', 2));
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        // Index 1 is the distance entry; the page must store it and emit at once.
        fields.domainCombo()->setCurrentIndex(1);
        QCOMPARE(dtf(0)->getDomain(), quint16(1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qvariant_cast<EHXChartType>(changed.first().at(0)), T::DTF);
        QCOMPARE(fields.unitLabels().size(), 4);
        for (QLabel* unit : fields.unitLabels())
            QCOMPARE(unit->text(), QStringLiteral("m"));
        // The record still holds nanoseconds; only the fields are converted, as in metres.
        QCOMPARE(fields.field(DTF::START)->text(), metres(dtf(0)->start, 0.66));
        QCOMPARE(fields.field(DTF::STOP)->text(), metres(dtf(0)->stop, 0.66));
        QCOMPARE(fields.field(DTF::CENTER)->text(), metres(dtf(0)->center, 0.66));
        QCOMPARE(fields.field(DTF::SPAN)->text(), metres(dtf(0)->span, 0.66));
        QVERIFY(fields.field(DTF::STOP)->text().toDouble() > 0.0);
    }

    void rangeFieldClamped_data()
    {
        QTest::addColumn<int>("domain");
        QTest::newRow("time") << 0;
        QTest::newRow("distance") << 1;
    }

    // A start beyond its limit comes back as the limit after Return; the window stays consistent.
    void rangeFieldClamped()
    {
        QFETCH(int, domain);
        showDTF(0, 0.66);
        // For the time row this index is already set by showDTF, so only the distance row actually
        // switches.
        dtfPage()->fields().domainCombo()->setCurrentIndex(domain);
        double lo = 0.0, hi = 0.0;
        // The limits are given in the current domain's unit, as the field shows it.
        dtf(0)->getStartLimits(lo, hi);
        QVERIFY(hi > lo);
        Ui::Components::ClampedLineEdit* start = dtfPage()->fields().field(DTF::START);
        // Types the next whole number above the limit; for example, with a limit of 12.34 it types
        // "13" and expects "12.34" back.
        typeInto(start, QString::number(std::floor(hi) + 1.0, 'f', 0));
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(start->text(), QString::number(hi, 'f', 2));
        // Tolerance for the two decimals the field shows.
        QVERIFY(qAbs(dtf(0)->getStart() - hi) < 0.01);
        // Stop and span are shown again from the record after start was clamped.
        QCOMPARE(dtfPage()->fields().field(DTF::STOP)->text(), QString::number(dtf(0)->getStop(), 'f', 2));
        QCOMPARE(dtfPage()->fields().field(DTF::SPAN)->text(), QString::number(dtf(0)->getSpan(), 'f', 2));
        // The stored stop is in nanoseconds, and max_time is scaled by 1e9 to match, with a small
        // tolerance.
        QVERIFY(dtf(0)->stop <= dtf(0)->max_time * 1e9 + 1e-6);
        start->clearFocus();
    }

    // The length counts only per metre; the choice is stored and announced.
    void lossLengthFollowsTheUnit()
    {
        showType(0, T::LOSS);
        HXChartsLossPage* loss = page<HXChartsLossPage>(T::LOSS);
        // Enabled because presetRecords leaves the loss in dB/m.
        QVERIFY(loss->rows().lengthSpinBox()->isEnabled());
        QCOMPARE(loss->rows().typeCombo()->itemText(0), QStringLiteral("dB"));
        QCOMPARE(loss->rows().typeCombo()->itemText(1), QStringLiteral("dB/m"));
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        // Index 0 is dB, where a length has no meaning, so the box is disabled.
        loss->rows().typeCombo()->setCurrentIndex(0);
        QVERIFY(!loss->rows().lengthSpinBox()->isEnabled());
        QCOMPARE(view(0)->getConfig()->getLossConfig()->getDomain(), quint16(0));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qvariant_cast<EHXChartType>(changed.first().at(0)), T::LOSS);
        // Shown again: still disabled with the dB entry.
        select(1);
        showType(0, T::LOSS);
        QCOMPARE(loss->rows().typeCombo()->currentIndex(), 0);
        QVERIFY(!loss->rows().lengthSpinBox()->isEnabled());
        // Choosing dB/m again enables the length box and stores domain 1.
        loss->rows().typeCombo()->setCurrentIndex(1);
        QVERIFY(loss->rows().lengthSpinBox()->isEnabled());
        QCOMPARE(view(0)->getConfig()->getLossConfig()->getDomain(), quint16(1));
    }

    void limitLineSwitch_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("SWR") << int(T::SWR);
        QTest::newRow("SMITH") << int(T::SMITH);
        QTest::newRow("POLAR") << int(T::POLAR);
    }

    // Unchecking the limit line disables its value; stored and announced at once, for this type only.
    void limitLineSwitch()
    {
        QFETCH(int, type);
        showType(0, T(type));
        auto* swr = page<HXChartsSWRPage>(T(type));
        QCheckBox* box = swr->limitRows().enabledCheckBox();
        // Checked because presetRecords enabled the limit line for all three types.
        QVERIFY(box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Enabled"));
        // Right-to-left places the indicator at the box's right edge, which the click below aims
        // at.
        QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        // Clicks near the right edge, on the indicator, rather than in the middle of the text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(!view(0)->getConfig()->getSWRConfig(quint16(type))->isLimitLineEnabled());
        QVERIFY(!swr->limitRows().limitSpinBox()->isEnabled());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(qvariant_cast<EHXChartType>(changed.first().at(0))), type);
        // Each type has its own SWR record, so the other two stay enabled.
        for (T other : {T::SMITH, T::POLAR, T::SWR})
            if (int(other) != type)
                QVERIFY(view(0)->getConfig()->getSWRConfig(quint16(other))->isLimitLineEnabled());
        // A check set in code also enables the value again and writes the record.
        box->setChecked(true);
        QVERIFY(swr->limitRows().limitSpinBox()->isEnabled());
        QVERIFY(view(0)->getConfig()->getSWRConfig(quint16(type))->isLimitLineEnabled());
    }

    // A load binds no page to a view until the window selects one, whatever the page edited in an earlier
    // load, and a page without a view writes nothing.
    void pageWithoutAView()
    {
        // Checked before this test selects anything, over every type up to T::END.
        for (int type = 0; type < int(T::END); ++type)
            QCOMPARE(_page->optionPage(type)->chartView(), nullptr);
        HXChartsGridPage* grid = page<HXChartsGridPage>(T::LIN_MAG);
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        // Shown by hand, so each edit below reaches a visible page that has no view.
        grid->show();
        grid->rows().stepSpinBox()->setValue(0.9);
        // Still the preset's raw 200, so the edit reached no record.
        QCOMPARE(view(0)->getConfig()->getLinMagConfig()->grid_step, 200.0F);

        HXChartsDTFPage* dtf_page = dtfPage();
        dtf_page->show();
        dtf_page->fields().domainCombo()->setCurrentIndex(1);
        // Calls the slot directly, as the field would, with no view behind it.
        dtf_page->slotVFChanged(0.5);
        QCOMPARE(dtf(0)->getDomain(), quint16(0));
        // Corner 1 is not touched, so corner 0 must still hold the same factor.
        QCOMPARE(dtf(0)->getVelocityFactor(), dtf(1)->getVelocityFactor());

        auto* smith = page<HXChartsSWRCircularPage>(T::SMITH);
        smith->show();
        smith->limitRows().enabledCheckBox()->setChecked(false);
        smith->zoomSpinBox()->setValue(4.0);
        QVERIFY(view(0)->getConfig()->getSWRConfig(quint16(T::SMITH))->isLimitLineEnabled());
        // The preset 1.0 is still there, so the zoom edit also wrote nothing.
        QCOMPARE(view(0)->getConfig()->getSWRCircularConfig(quint16(T::SMITH))->getZoomFactor(), 1.0);
        QVERIFY(changed.isEmpty());
    }

    // A change made behind a page is shown the next time the page is shown.
    void changeBehindThePage()
    {
        showType(0, T::PHASE);
        HXChartsPhasePage* phase = page<HXChartsPhasePage>(T::PHASE);
        // Shows the preset 60 as the page binds.
        QCOMPARE(phase->rows().stepSpinBox()->value(), 60.0);
        view(0)->getConfig()->getPhaseConfig()->setGridStep(15.0);
        view(0)->getConfig()->getPhaseConfig()->setRefLevel(-90.0);
        // The page is not updated while it stays shown; the record changed behind it.
        QCOMPARE(phase->rows().stepSpinBox()->value(), 60.0);
        // Showing another type and then phase again rebinds the page, so it reads the record
        // afresh.
        showType(0, T::LOG_MAG);
        QSignalSpy changed(view(0)->getConfig(), &ZHXChartConfig::signalConfigChanged);
        showType(0, T::PHASE);
        QCOMPARE(phase->rows().stepSpinBox()->value(), 15.0);
        QCOMPARE(phase->rows().refSpinBox()->value(), -90.0);
        // Showing writes nothing back.
        QVERIFY(changed.isEmpty());

        // Also set by showDTF itself, which then resets the range before the page is shown.
        dtf(0)->setVelocityFactor(0.8);
        showDTF(0, 0.8);
        QCOMPARE(dtfPage()->fields().field(DTF::VF)->text(), QStringLiteral("0.80"));
    }

    // Every page takes the new language at once; the units follow the registry's texts.
    void languageChange()
    {
        showType(0, T::SMITH);
        // Loads the Russian file; the page shown is the SMITH page, and the hidden pages are
        // checked as well.
        useLanguage("ru");
        // Read after the load, so it is the Russian text; the next check makes sure a translation
        // was found.
        const QString grid_title = qtTrId("wb_pgcharts_pggrid_step_title");
        QVERIFY(grid_title != QStringLiteral("Grid step"));
        for (T type : {T::LIN_MAG, T::LOG_MAG})
            QCOMPARE(page<HXChartsGridPage>(type)->rows().titleLabel()->text(), grid_title);
        QCOMPARE(page<HXChartsPhasePage>(T::PHASE)->rows().titleLabel()->text(), grid_title);
        QCOMPARE(page<HXChartsSWRLinePage>(T::SWR)->gridRows().titleLabel()->text(), grid_title);
        QCOMPARE(page<HXChartsSWRLinePage>(T::SWR)->limitRows().titleLabel()->text(),
                 qtTrId("wb_pgcharts_swr_title"));
        for (T type : {T::SMITH, T::POLAR})
            QCOMPARE(page<HXChartsSWRCircularPage>(type)->zoomTitleLabel()->text(),
                     qtTrId("wb_pgcharts_swr_zoom_factor_title"));
        QCOMPARE(dtfPage()->fields().titleLabel()->text(), qtTrId("wb_pgcharts_dtf_title"));
        // An empty title would pass the comparison above if the id had no entry.
        QCOMPARE(dtfPage()->fields().titleLabel()->text().isEmpty(), false);
        QVERIFY(dtfPage()->fields().titleLabel()->text() != QStringLiteral("Scale"));
        // The domain entries come from the enum's printed names, not from a text of their own.
        QCOMPARE(dtfPage()->fields().domainCombo()->itemText(1),
                 EnumPrinter::toString(ZChart::HX::EHXDTFDomain::DISTANCE));
        QCOMPARE(page<HXChartsGridPage>(T::LOG_MAG)->rows().stepUnitLabel()->text(),
                 ZCore::LM::TranslateRegistry::instance().units_decibel);
        // The dB/m entry is translated along with the rest.
        QVERIFY(page<HXChartsLossPage>(T::LOSS)->rows().typeCombo()->itemText(1) != QStringLiteral("dB/m"));
    }

    // However often the connections are asked for, a language change retitles the page once.
    void baseConnectionsOnce()
    {
        // A page built outside the controller and parented to the window, so that it can count its
        // own retranslations.
        CountingDTFPage counting(_window.get(), QStringLiteral("DTF"));
        // Its widgets are built before connecting, since retranslate sets their texts.
        counting.initFactoryMethods();
        counting.loadConnections();
        // Calls the base connections a second time, past the override.
        counting.HXChartsBasePage::loadConnections();
        // Counts only from this point, after all the connection calls.
        const int before = counting.retranslations;
        // Emitted directly, without loading a file, so the count reflects the connections alone.
        emit MLocalization::instance().signalLoadedLang();
        // Exactly one more call proves that repeated requests added no second connection.
        QCOMPARE(counting.retranslations, before + 1);
        // The page's tag gets the "HXCharts_Page::" prefix in front of the name it was given.
        QCOMPARE(counting.tag(), QStringLiteral("HXCharts_Page::DTF"));
        select(0);
        // Although the controller does not hold it, the page is bound on selection, like the
        // controller's own pages.
        QCOMPARE(counting.chartView(), view(0));
    }
};

// Creates the application and runs the private slots in declaration order: each data function
// feeds its test, and init and cleanup run around every test.
QTEST_MAIN(TestHXChartsOptionPages)
#include "tst_hxchartsoptionpages.moc"
