// The two-port charts page on the real main window, chart views and services, against the instrument
// emulator (type 100 on a pseudo-terminal): the views are selected as the window selects them, the combo
// boxes and buttons are driven by object name, and the views, their trace series and the requests the
// instrument receives are checked. The scan is paused unless a test starts it.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXTraceSeriesStore.h"
#include "charts/HX/ZHXChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXChartTracesListEntry.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/controllers/HX/PCHXCharts.h"
#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"

#include "support/ChartTraceRowsProbe.h"
#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EventWait.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Controller::HX::PCHXCharts;
using TqsTest::InstrumentEmulator;
using Ui::Components::HX::HXChartTracesListEntry;
using ZChart::HX::EHXChartType;
using ZChart::HX::HXTraceSeriesStore;
using ZChart::HX::ZHXChartView;
using ZCore::MLocalization;
using ZData::EDeviceClasses;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXDataScan;
using ZData::HX::SHXTraces;
using T = EHXChartType;

namespace {

constexpr int WAIT_MS = 10000;

const QString S11_ONLY = QStringLiteral(TQS_TEST_DATA_DIR "/traces/reflection.s1p");
const QString TWO_PORT_A = QStringLiteral(TQS_TEST_DATA_DIR "/traces/twoport_from_1200mhz.s2p");
const QString TWO_PORT_B = QStringLiteral(TQS_TEST_DATA_DIR "/traces/twoport.s2p");

const QList<int> S11_TYPES{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12};
const QList<int> S21_TYPES{2, 8, 3, 4, 9};

SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

ZData::HX::TrM::HXTracesStore& store()
{
    return *SHXTraces::instance().getTracesStore();
}

void switchTo(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

bool hasIcon(const QPushButton* button, const char* path)
{
    const QSize size(28, 28);
    return button->icon().pixmap(size).toImage() == QIcon(QLatin1String(path)).pixmap(size).toImage();
}

bool isItemEnabled(QComboBox* combo, int row)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

// The channel arguments of the sweep requests from the index on.
QList<int> scanRequestChannels(const InstrumentEmulator& emu, int from)
{
    QList<int> channels;
    int index = 0;
    for (const TqsTest::EmuFrame& frame : emu.requests())
        if (frame.header.cmd == TqsTest::EmuCmd::GET_SCAN_DATA && index++ >= from)
            channels << frame.header.arg;
    return channels;
}

} // namespace

class TestPCHXCharts : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    PCHXCharts* _page = nullptr;
    // The option pages and entries of the first load; every later load keeps them.
    QList<QWidget*> _first_pages;
    QList<HXChartTracesListEntry*> _first_entries;

    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

    QComboBox* channelCombo() const { return widget<QComboBox>("comb_hx_plots_scan_channel"); }
    QComboBox* typeCombo() const { return widget<QComboBox>("comb_hx_plots_type"); }
    QComboBox* arrangementCombo() const { return widget<QComboBox>("comb_hx_plots_arrangement"); }
    QCheckBox* xTicks() const { return widget<QCheckBox>("cb_hx_x_axis_use_alt_ticks"); }
    QCheckBox* yTicks() const { return widget<QCheckBox>("cb_hx_y_axis_use_alt_ticks"); }

    ZHXChartView* view(int corner) const
    {
        return qobject_cast<ZHXChartView*>(_window->getChartViews().value(corner, nullptr));
    }

    // As the user's click does; another view first when this one is already selected.
    void selectView(int corner)
    {
        if (_window->getSelectedChartView() == view(corner))
            view((corner + 1) % 4)->select();
        view(corner)->select();
        QCOMPARE(_window->getSelectedChartView(), view(corner));
        QCOMPARE(_page->selectedChartView(), view(corner));
    }

    // Puts the view on the channel and chart type without the page.
    static void setView(ZHXChartView* chart_view, quint16 channel, T type)
    {
        chart_view->setScanChannel(channel);
        chart_view->setChartType(quint16(type));
        QCOMPARE(chart_view->getScanChannel(), channel);
        QCOMPARE(chart_view->getChartType(), quint16(type));
    }

    QList<QWidget*> optionPages() const
    {
        return UIHarness::layoutWidgets(widget<QGridLayout>("gl_hx_plot_options"));
    }

    // Every entry of the pool, free or in use.
    QSet<HXChartTracesListEntry*> entrySet() const
    {
        const QList<HXChartTracesListEntry*> all =
            _page->tracesListPool()->freeItems() + _page->tracesListPool()->usedItems();
        return QSet<HXChartTracesListEntry*>(all.begin(), all.end());
    }

    QList<QWidget*> shownPages() const { return UIHarness::notHidden(optionPages()); }

    QList<int> typeData() const
    {
        QList<int> types;
        for (int i = 0; i < typeCombo()->count(); ++i)
            types << typeCombo()->itemData(i).toInt();
        return types;
    }

    QList<HXChartTracesListEntry*> entries() const { return _page->tracesListPool()->usedItems(); }

    QList<int> entryIndices() const { return TqsTest::ChartTraceRows::indices(entries()); }

    // Every entry sits in the list, shown, on the selected view's series store of its trace.
    void checkEntriesBound() const
    {
        TqsTest::ChartTraceRows::checkBound(
            entries(), widget<QGridLayout>("gl_hx_chart_traces"), _page->selectedChartView(), store(),
            [](ZHXChartView* view, int index) { return view->getTraceSeries(index); });
    }

    [[nodiscard]] bool startSweep()
    {
        if (scan().isPaused())
            scan().setUserScanPause(false);
        const int before = TqsTest::TwoPortSession::scanRequestCount(*_emu);
        return TqsTest::waitFor(
            [&] { return TqsTest::TwoPortSession::scanRequestCount(*_emu) >= before + 2; }, WAIT_MS);
    }

    static void useLanguage(const char* language)
    {
        MLocalization::instance().loadLanguage(MLocalization::instance().trFilePath(QLatin1String(language)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        qRegisterMetaType<EHXScanChannels>();
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        // The tests select the views themselves.
        _window->setSelectionDelay(600000);
        _window->resize(1200, 900);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        UIHarness::loadDefault();
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        _page = UIHarness::classPage<PCHXCharts>(EDeviceClasses::VNA_HX);
        QVERIFY(_page);
        QVERIFY(!_page->isLoaded());
        QVERIFY(!_page->tracesListPool());
    }

    void init()
    {
        _emu = TqsTest::TwoPortSession::connect();
        QVERIFY(_emu);
        QVERIFY(_page->isLoaded());
        QVERIFY(scan().isPaused());
        if (_first_pages.isEmpty()) {
            _first_pages = optionPages();
            _first_entries = _page->tracesListPool()->freeItems();
        }
        QCOMPARE(optionPages(), _first_pages);
        QCOMPARE(entrySet(), QSet<HXChartTracesListEntry*>(_first_entries.begin(), _first_entries.end()));
        _page->slotOpenTargetPage();
        QCOMPARE(_window->getMenuPageIdx(), _page->pageIdx());
    }

    void cleanup()
    {
        if (MLocalization::instance().currentTrFile() != MLocalization::instance().trFilePath("en"))
            useLanguage("en");
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));
        // Unloaded with the preset: the same option pages, all hidden, and every entry free, out of the list
        // and bound to no trace.
        QCOMPARE(optionPages(), _first_pages);
        QVERIFY(shownPages().isEmpty());
        QVERIFY(_page->tracesListPool()->usedItems().isEmpty());
        QCOMPARE(entrySet(), QSet<HXChartTracesListEntry*>(_first_entries.begin(), _first_entries.end()));
        QCOMPARE(widget<QGridLayout>("gl_hx_chart_traces")->count(), 0);
        for (HXChartTracesListEntry* entry : _page->tracesListPool()->freeItems()) {
            QVERIFY(entry->isHidden());
            QCOMPARE(entry->index(), -1);
        }
    }

    // Loaded: thirteen hidden option pages in the one cell and six free entries; nothing is shown before
    // the window reports a selection.
    void loadedPageBeforeSelection()
    {
        const QList<QWidget*> pages = optionPages();
        QCOMPARE(pages.size(), 13);
        QGridLayout* cell = widget<QGridLayout>("gl_hx_plot_options");
        for (QWidget* page : pages) {
            int row = -1, column = -1, row_span = 0, column_span = 0;
            cell->getItemPosition(cell->indexOf(page), &row, &column, &row_span, &column_span);
            QCOMPARE(QList<int>({row, column, row_span, column_span}), QList<int>({0, 0, 1, 1}));
        }
        QVERIFY(shownPages().isEmpty());
        for (int type = 0; type < 13; ++type)
            QVERIFY(pages.contains(_page->optionPage(type)));
        QCOMPARE(_page->optionPage(int(T::PHASE))->tag(), QStringLiteral("HXCharts_Page::LIN_PHASE"));
        QCOMPARE(_page->optionPage(int(T::IMP_IM))->tag(), QStringLiteral("HXCharts_Page::IMP_IM"));
        QLabel* label = _page->optionPage(int(T::GROUP_DELAY))->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("No settings available."));

        QCOMPARE(_page->tracesListPool()->freeItems().size(), PCHXCharts::POOL_SIZE);
        QVERIFY(_page->tracesListPool()->usedItems().isEmpty());
        QCOMPARE(channelCombo()->count(), 2);
        QCOMPARE(channelCombo()->itemText(0), QStringLiteral("S11"));
        QCOMPARE(channelCombo()->itemData(0).toInt(), 1);
        QCOMPARE(channelCombo()->itemText(1), QStringLiteral("S21"));
        QCOMPARE(channelCombo()->itemData(1).toInt(), 2);
    }

    void channelChange_data()
    {
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("target_idx");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("type_after");
        QTest::addColumn<int>("type_changes");
        QTest::newRow("S11 to S21") << quint16(1) << int(T::LOG_MAG) << 1 << S21_TYPES << int(T::PHASE) << 1;
        QTest::newRow("S21 to S11") << quint16(2) << int(T::GROUP_DELAY) << 0 << S11_TYPES << int(T::SMITH)
                                    << 1;
        QTest::newRow("first type kept")
            << quint16(1) << int(T::PHASE) << 1 << S21_TYPES << int(T::PHASE) << 0;
    }

    // While paused the change is immediate and ends the pause; the view takes the new channel's first
    // chart type and the page shows its list, option page and tick boxes.
    void channelChange()
    {
        QFETCH(quint16, channel);
        QFETCH(int, type);
        QFETCH(int, target_idx);
        QFETCH(QList<int>, types);
        QFETCH(int, type_after);
        QFETCH(int, type_changes);
        setView(view(0), channel, T(type));
        selectView(0);
        QCOMPARE(channelCombo()->currentIndex(), int(channel) - 1);
        QCOMPARE(typeCombo()->currentData().toInt(), type);
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(type)}));

        QSignalSpy type_changed(view(0), &ZHXChartView::signalChangedChartType);
        channelCombo()->setCurrentIndex(target_idx);
        QCOMPARE(view(0)->getScanChannel(), quint16(target_idx + 1));
        QCOMPARE(int(view(0)->getChartType()), type_after);
        QCOMPARE(type_changed.count(), type_changes);
        QCOMPARE(typeData(), types);
        for (int i = 0; i < typeCombo()->count(); ++i)
            QCOMPARE(typeCombo()->itemText(i), EnumPrinter::toString(T(types.at(i))));
        QCOMPARE(typeCombo()->currentIndex(), 0);
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(type_after)}));
        const bool ticks = type_after != int(T::SMITH) && type_after != int(T::POLAR);
        QCOMPARE(!xTicks()->isHidden(), ticks);
        QCOMPARE(!yTicks()->isHidden(), ticks);
        QVERIFY(channelCombo()->isEnabled());
        QVERIFY(typeCombo()->isEnabled());
        QVERIFY(!_page->isScanChannelChangePending());
        QVERIFY(!scan().isPaused());
    }

    // Sweeping with only the first view active: both combos wait for the rewind after the reply in
    // flight; the next sweep asks for the new channel.
    void channelChangeWhileSweeping()
    {
        _window->applyArrangementConfig(0);
        QVERIFY(!view(1)->isVisible());
        setView(view(0), 1, T::LOG_MAG);
        selectView(0);
        QVERIFY(startSweep());
        QVERIFY(scanRequestChannels(*_emu, 0).contains(1));

        channelCombo()->setCurrentIndex(1);
        QVERIFY(!channelCombo()->isEnabled());
        QVERIFY(!typeCombo()->isEnabled());
        QVERIFY(_page->isScanChannelChangePending());
        QCOMPARE(view(0)->getScanChannel(), quint16(1));
        QTRY_VERIFY_WITH_TIMEOUT(channelCombo()->isEnabled(), WAIT_MS);
        QVERIFY(typeCombo()->isEnabled());
        QCOMPARE(view(0)->getScanChannel(), quint16(2));
        QCOMPARE(view(0)->getChartType(), quint16(T::PHASE));
        QVERIFY(!scan().isPaused());

        const int applied = TqsTest::TwoPortSession::scanRequestCount(*_emu);
        QTRY_VERIFY_WITH_TIMEOUT(scanRequestChannels(*_emu, applied).size() >= 3, WAIT_MS);
        // The emulator may log the request in flight at the change after the count above.
        const QList<int> channels = scanRequestChannels(*_emu, applied).mid(1);
        for (int channel : channels)
            QCOMPARE(channel, 2);
    }

    // The selection moved before the sweep ended: the view selected at the choice gets the channel, the
    // page shows the view selected now.
    void selectionMovedBeforeTheChannelApplies()
    {
        setView(view(0), 1, T::LOG_MAG);
        setView(view(1), 1, T::SWR);
        selectView(0);
        QVERIFY(startSweep());
        channelCombo()->setCurrentIndex(1);
        QVERIFY(_page->isScanChannelChangePending());
        selectView(1);
        QCOMPARE(channelCombo()->currentIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(channelCombo()->isEnabled(), WAIT_MS);
        QCOMPARE(view(0)->getScanChannel(), quint16(2));
        QCOMPARE(view(0)->getChartType(), quint16(T::PHASE));
        QCOMPARE(view(1)->getScanChannel(), quint16(1));
        QCOMPARE(view(1)->getChartType(), quint16(T::SWR));
        QCOMPARE(channelCombo()->currentIndex(), 0);
        QCOMPARE(typeData(), S11_TYPES);
        QCOMPARE(typeCombo()->currentData().toInt(), int(T::SWR));
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(int(T::SWR))}));
    }

    // A change still waiting when the preset goes away is dropped with its load; the combos are usable.
    void unloadDropsAWaitingChannelChange()
    {
        setView(view(0), 1, T::LOG_MAG);
        selectView(0);
        QVERIFY(startSweep());
        channelCombo()->setCurrentIndex(1);
        QVERIFY(!channelCombo()->isEnabled());
        switchTo(EDeviceClasses::DEFAULT);
        QVERIFY(channelCombo()->isEnabled());
        QVERIFY(typeCombo()->isEnabled());
        QVERIFY(!_page->isScanChannelChangePending());
        switchTo(EDeviceClasses::VNA_HX);
        QVERIFY(_page->isLoaded());
        emit scan().signalFinishedIteration();
        QCOMPARE(view(0)->getScanChannel(), quint16(1));
    }

    // The distance-to-fault entry is offered only for a sweep with a span.
    void dtfEntryNeedsASpan()
    {
        setView(view(0), 1, T::LOG_MAG);
        selectView(0);
        ZData::HX::DS::HXRangeSliced* range = scan().getRangeSliced();
        const int dtf = typeCombo()->findData(int(T::DTF));
        QVERIFY(dtf >= 0);
        QVERIFY(isItemEnabled(typeCombo(), dtf));
        range->setSpan(0, true);
        QVERIFY(range->isZeroSpan());
        QVERIFY(!isItemEnabled(typeCombo(), dtf));
        QVERIFY(isItemEnabled(typeCombo(), typeCombo()->findData(int(T::SWR))));
        range->setSpan(ZCore::TFrequency(100, 1000000), true);
        QVERIFY(!range->isZeroSpan());
        QVERIFY(isItemEnabled(typeCombo(), dtf));
    }

    void typeAndTicks_data()
    {
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ticks");
        for (int type : S11_TYPES)
            QTest::addRow("S11 %d", type)
                << quint16(1) << type << (type != int(T::SMITH) && type != int(T::POLAR));
        QTest::newRow("S21 unwrapped phase") << quint16(2) << int(T::UNWRAP_PHASE) << true;
        QTest::newRow("S21 group delay") << quint16(2) << int(T::GROUP_DELAY) << true;
    }

    // A type chosen in the combo reaches the view; the page shows its option page and hides the tick
    // boxes on the circular charts only. The boxes reach the view's axes.
    void typeAndTicks()
    {
        QFETCH(quint16, channel);
        QFETCH(int, type);
        QFETCH(bool, ticks);
        setView(view(0), channel, channel == 1 ? T::LIN_MAG : T::LOG_MAG);
        selectView(0);
        typeCombo()->setCurrentIndex(typeCombo()->findData(type));
        QCOMPARE(int(view(0)->getChartType()), type);
        QCOMPARE(typeCombo()->currentData().toInt(), type);
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(type)}));
        QCOMPARE(!xTicks()->isHidden(), ticks);
        QCOMPARE(!yTicks()->isHidden(), ticks);

        const bool x_before = view(0)->isXUseAltTicks();
        xTicks()->setChecked(!x_before);
        QCOMPARE(view(0)->isXUseAltTicks(), !x_before);
        const bool y_before = view(0)->isYUseAltTicks();
        yTicks()->setChecked(!y_before);
        QCOMPARE(view(0)->isYUseAltTicks(), !y_before);
        // Another view and back: the boxes show the view's choice.
        selectView(1);
        selectView(0);
        QCOMPARE(xTicks()->isChecked(), !x_before);
        QCOMPARE(yTicks()->isChecked(), !y_before);
        xTicks()->setChecked(x_before);
        yTicks()->setChecked(y_before);
    }

    // Traces 0 (S11 only), 1 and 2 (both channels) on an S21 view: only 1 and 2 get entries. Removing a
    // trace lowers the indices above it only; every press reaches the series of its own trace.
    void entriesFollowTheTraces()
    {
        setView(view(0), 2, T::PHASE);
        selectView(0);
        QVERIFY(SHXTraces::instance().loadTraceFile(S11_ONLY));
        QVERIFY(SHXTraces::instance().loadTraceFile(TWO_PORT_A));
        QVERIFY(SHXTraces::instance().loadTraceFile(TWO_PORT_B));
        QCOMPARE(store().getTracesCount(), 3);
        QCOMPARE(view(0)->traceSeriesCount(), 3);
        QCOMPARE(entryIndices(), QList<int>({1, 2}));
        checkEntriesBound();

        HXChartTracesListEntry* old_trace_2 = entries().at(1);
        store().removeTrace(1);
        QCOMPARE(entries(), QList<HXChartTracesListEntry*>({old_trace_2}));
        QCOMPARE(old_trace_2->index(), 1);
        checkEntriesBound();
        old_trace_2->actionButton()->click();
        QVERIFY(!view(0)->getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S21));
        QVERIFY(hasIcon(old_trace_2->actionButton(), ":/ui/hidden"));

        // The S11-only trace below it goes: the entry follows its trace down to index 0.
        store().removeTrace(0);
        QCOMPARE(entryIndices(), QList<int>({0}));
        checkEntriesBound();
        old_trace_2->actionButton()->click();
        QVERIFY(view(0)->getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S21));

        // Its own trace goes: the entry is free and a press reaches nothing.
        store().removeTrace(0);
        QVERIFY(entries().isEmpty());
        QCOMPARE(old_trace_2->traceSeriesStore(), nullptr);
        old_trace_2->actionButton()->click();
        QCOMPARE(view(0)->traceSeriesCount(), 0);
    }

    // The entries of the S21 view and, after switching the view to S11, those of every trace.
    void channelChangeRebuildsTheEntries()
    {
        QVERIFY(SHXTraces::instance().loadTraceFile(S11_ONLY));
        QVERIFY(SHXTraces::instance().loadTraceFile(TWO_PORT_A));
        setView(view(0), 2, T::PHASE);
        selectView(0);
        QCOMPARE(entryIndices(), QList<int>({1}));
        channelCombo()->setCurrentIndex(0);
        QCOMPARE(entryIndices(), QList<int>({0, 1}));
        checkEntriesBound();
        // Another view with its own series stores.
        setView(view(1), 2, T::LOG_MAG);
        selectView(1);
        QCOMPARE(entryIndices(), QList<int>({1}));
        checkEntriesBound();
        store().clearTraces();
        QVERIFY(entries().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_hx_chart_traces")->count(), 0);
    }

    // The eye button toggles its series and follows the store: the view's show/hide of all traces turns
    // every icon, a reset entry ignores its former store, and the texts stay through a language change.
    void eyeButton()
    {
        QVERIFY(SHXTraces::instance().loadTraceFile(TWO_PORT_A));
        QVERIFY(SHXTraces::instance().loadTraceFile(TWO_PORT_B));
        setView(view(0), 1, T::LOG_MAG);
        selectView(0);
        QCOMPARE(entries().size(), 2);
        HXChartTracesListEntry* first = entries().at(0);
        HXTraceSeriesStore* series = view(0)->getTraceSeries(0);
        QVERIFY(hasIcon(first->actionButton(), ":/ui/shown"));
        QCOMPARE(first->actionButton()->palette().color(QPalette::Button),
                 series->getSeriesColor(EHXScanChannels::S11));

        first->actionButton()->click();
        QVERIFY(!series->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(hasIcon(first->actionButton(), ":/ui/hidden"));
        first->actionButton()->click();
        QVERIFY(series->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(hasIcon(first->actionButton(), ":/ui/shown"));

        widget<QPushButton>("b_hx_hide_traces")->click();
        for (HXChartTracesListEntry* entry : entries())
            QVERIFY(hasIcon(entry->actionButton(), ":/ui/hidden"));
        view(0)->setTraceSeriesVisible(true);
        for (HXChartTracesListEntry* entry : entries())
            QVERIFY(hasIcon(entry->actionButton(), ":/ui/shown"));
        widget<QPushButton>("b_hx_hide_traces")->click();
        widget<QPushButton>("b_hx_show_traces")->click();
        QVERIFY(view(0)->getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S11));

        const QStringList names{entries().at(0)->label()->text(), entries().at(1)->label()->text()};
        useLanguage("ru");
        QCOMPARE(QStringList({entries().at(0)->label()->text(), entries().at(1)->label()->text()}), names);
        for (int i = 0; i < typeCombo()->count(); ++i)
            QCOMPARE(typeCombo()->itemText(i), EnumPrinter::toString(T(typeCombo()->itemData(i).toInt())));

        // Another view: the former entries go back to the pool and ignore view 0's store.
        selectView(1);
        QVERIFY(!_page->tracesListPool()->usedItems().contains(first));
        series->setSeriesVisible(EHXScanChannels::S11, false);
        QVERIFY(hasIcon(first->actionButton(), ":/ui/shown"));
        series->setSeriesColor(EHXScanChannels::S11, Qt::magenta);
        QVERIFY(first->actionButton()->palette().color(QPalette::Button) != QColor(Qt::magenta));
    }

    // Filled from the two-port preset; a choice applies once and stays, and an arrangement the window
    // applies moves the combo without a second apply.
    void arrangementChoice()
    {
        const UI::UIPreset* preset = UI::UIConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
        QVERIFY(preset);
        QComboBox* combo = arrangementCombo();
        QCOMPARE(combo->count(), preset->_chart_arranges.size());
        QVERIFY(combo->count() > 2);
        for (int i = 0; i < combo->count(); ++i) {
            QCOMPARE(combo->itemData(i).toInt(), i);
            QVERIFY(combo->itemText(i).isEmpty());
            QVERIFY(!combo->itemIcon(i).isNull());
        }
        QSignalSpy applied(_window.get(), &MainWindow::signalChangedArrangementConfig);
        // The window's own apply moves the combo, which does not apply again.
        _window->applyArrangementConfig(0);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!view(1)->isVisible());

        combo->setCurrentIndex(1);
        QCOMPARE(applied.count(), 2);
        QCOMPARE(applied.last().at(0).toUInt(), 1u);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(view(1)->isVisible());
        combo->setCurrentIndex(2);
        QCOMPARE(applied.count(), 3);
        QCOMPARE(combo->currentIndex(), 2);
    }

    void cwModeLocksTheMenuButton()
    {
        QVERIFY(_page->menuButton()->isEnabled());
        scan().setUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        scan().setUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }
};

QTEST_MAIN(TestPCHXCharts)
#include "tst_pchxcharts.moc"
