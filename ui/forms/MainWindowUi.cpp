/*
 * Builds the main window's combined form in two stages: the shell first, then each on-demand page
 * only when buildPage is asked for it (setupUi is the eager path that builds them all). PAGE_TABLE
 * maps each page index to its placeholder widget and to that page's generated setup and
 * retranslate calls, and the bitset _built records which indices have run setup. TAB_CHAIN lists
 * the window-wide tab order; applyTabOrder walks it after the shell and after each page build,
 * skipping stops of unbuilt pages. retranslateUi likewise reaches only the shell and the built
 * pages.
 */
#include "ui/forms/MainWindowUi.h"

#include <QSignalBlocker>

namespace Ui {

namespace {

// One row per on-demand page: page returns the form's placeholder widget, setup fills it through
// its generated base's setupUi, and retranslate reruns that base's retranslateUi. The members are
// plain function pointers to capture-less lambdas, so the table is constant data that reads
// whichever form it is handed. The row count must equal ON_DEMAND_PAGES (20 rows, 20 bits), since
// lazyIndexOf and retranslateUi index the table up to that constant and _built is sized by it.
struct LazyPage {
    QWidget* (*page)(const MainWindow&);
    void (*setup)(MainWindow&);
    void (*retranslate)(MainWindow&);
};

// In the order of the page stack.
const LazyPage PAGE_TABLE[] = {
    {[](const MainWindow& ui) -> QWidget* { return ui.p_tq_scan; },
     [](MainWindow& ui) { ui.TQScanPage::setupUi(ui.p_tq_scan); },
     [](MainWindow& ui) { ui.TQScanPage::retranslateUi(ui.p_tq_scan); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_hx_scan; },
     [](MainWindow& ui) { ui.HXScanPage::setupUi(ui.p_hx_scan); },
     [](MainWindow& ui) { ui.HXScanPage::retranslateUi(ui.p_hx_scan); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_kmo_scan; },
     [](MainWindow& ui) { ui.KMOScanPage::setupUi(ui.p_kmo_scan); },
     [](MainWindow& ui) { ui.KMOScanPage::retranslateUi(ui.p_kmo_scan); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_kmo_generator; },
     [](MainWindow& ui) { ui.KMOGeneratorPage::setupUi(ui.p_kmo_generator); },
     [](MainWindow& ui) { ui.KMOGeneratorPage::retranslateUi(ui.p_kmo_generator); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_tq_charts; },
     [](MainWindow& ui) { ui.TQChartsPage::setupUi(ui.p_tq_charts); },
     [](MainWindow& ui) { ui.TQChartsPage::retranslateUi(ui.p_tq_charts); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_hx_charts; },
     [](MainWindow& ui) { ui.HXChartsPage::setupUi(ui.p_hx_charts); },
     [](MainWindow& ui) { ui.HXChartsPage::retranslateUi(ui.p_hx_charts); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_kmo_charts; },
     [](MainWindow& ui) { ui.KMOChartsPage::setupUi(ui.p_kmo_charts); },
     [](MainWindow& ui) { ui.KMOChartsPage::retranslateUi(ui.p_kmo_charts); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_kmo_traces; },
     [](MainWindow& ui) { ui.KMOTracesPage::setupUi(ui.p_kmo_traces); },
     [](MainWindow& ui) { ui.KMOTracesPage::retranslateUi(ui.p_kmo_traces); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_bex_charts; },
     [](MainWindow& ui) { ui.BEXChartsPage::setupUi(ui.p_bex_charts); },
     [](MainWindow& ui) { ui.BEXChartsPage::retranslateUi(ui.p_bex_charts); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_tq_traces; },
     [](MainWindow& ui) { ui.TQTracesPage::setupUi(ui.p_tq_traces); },
     [](MainWindow& ui) { ui.TQTracesPage::retranslateUi(ui.p_tq_traces); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_hx_traces; },
     [](MainWindow& ui) { ui.HXTracesPage::setupUi(ui.p_hx_traces); },
     [](MainWindow& ui) { ui.HXTracesPage::retranslateUi(ui.p_hx_traces); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_tq_markers; },
     [](MainWindow& ui) { ui.TQMarkersPage::setupUi(ui.p_tq_markers); },
     [](MainWindow& ui) { ui.TQMarkersPage::retranslateUi(ui.p_tq_markers); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_hx_markers; },
     [](MainWindow& ui) { ui.HXMarkersPage::setupUi(ui.p_hx_markers); },
     [](MainWindow& ui) { ui.HXMarkersPage::retranslateUi(ui.p_hx_markers); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_kmo_markers; },
     [](MainWindow& ui) { ui.KMOMarkersPage::setupUi(ui.p_kmo_markers); },
     [](MainWindow& ui) { ui.KMOMarkersPage::retranslateUi(ui.p_kmo_markers); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_tq_calibration; },
     [](MainWindow& ui) { ui.TQCalibrationPage::setupUi(ui.p_tq_calibration); },
     [](MainWindow& ui) { ui.TQCalibrationPage::retranslateUi(ui.p_tq_calibration); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_hx_calibration; },
     [](MainWindow& ui) { ui.HXCalibrationPage::setupUi(ui.p_hx_calibration); },
     [](MainWindow& ui) { ui.HXCalibrationPage::retranslateUi(ui.p_hx_calibration); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_qft_settings; },
     [](MainWindow& ui) { ui.QFTSettingsPage::setupUi(ui.p_qft_settings); },
     [](MainWindow& ui) { ui.QFTSettingsPage::retranslateUi(ui.p_qft_settings); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_sh_device; },
     [](MainWindow& ui) { ui.ShDevicePage::setupUi(ui.p_sh_device); },
     [](MainWindow& ui) { ui.ShDevicePage::retranslateUi(ui.p_sh_device); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_sh_settings; },
     [](MainWindow& ui) { ui.ShSettingsPage::setupUi(ui.p_sh_settings); },
     [](MainWindow& ui) { ui.ShSettingsPage::retranslateUi(ui.p_sh_settings); }},
    {[](const MainWindow& ui) -> QWidget* { return ui.p_sh_about; },
     [](MainWindow& ui) { ui.ShAboutPage::setupUi(ui.p_sh_about); },
     [](MainWindow& ui) { ui.ShAboutPage::retranslateUi(ui.p_sh_about); }},
};

// A stop in the tab chain, tied to the PAGE_TABLE row whose build makes its widget exist. For
// example, 9 is the TQ traces row, and 14 is the TQ calibration row. Stops of -1 belong to the
// shell and are never skipped.
struct TabStop {
    int page; // index into PAGE_TABLE; -1 for the shell
    QWidget* (*widget)(const MainWindow&);
};

// Tab order follows this array's order. A stop whose page is unbuilt is skipped, and the chain
// goes on from the last widget placed. With only the shell and page 4 built, b_toggle_menu links
// straight to comb_tq_plots_arrangement. Page numbers here must stay in step with the rows of
// PAGE_TABLE.
const TabStop TAB_CHAIN[] = {
    {-1, [](const MainWindow& ui) -> QWidget* { return ui.b_connect_device; }},
    {-1, [](const MainWindow& ui) -> QWidget* { return ui.b_toggle_scan_pause; }},
    {-1, [](const MainWindow& ui) -> QWidget* { return ui.b_do_screenshot; }},
    {-1, [](const MainWindow& ui) -> QWidget* { return ui.b_toggle_menu; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_start; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_stop; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_center; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_span; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.comb_tq_scan_points; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.comb_tq_scan_band; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_el_delay_value; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_scan_el_delay_enabled; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_scan_cw_mode_value; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_scan_cw_mode_enabled; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.sb_tq_scan_time_avg_value; }},
    {0, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_scan_time_avg_enabled; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_start; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_stop; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_center; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_span; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_scan_points; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_scan_band; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_el_delay_value; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_scan_el_delay_enabled; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_scan_cw_mode_value; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_scan_cw_mode_enabled; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.sb_hx_scan_time_avg_value; }},
    {1, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_scan_time_avg_enabled; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.comb_tq_plots_arrangement; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.comb_tq_plots_type; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_x_axis_use_alt_ticks; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_y_axis_use_alt_ticks; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_show_traces; }},
    {4, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_hide_traces; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_plots_arrangement; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_plots_scan_channel; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_plots_type; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_x_axis_use_alt_ticks; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_y_axis_use_alt_ticks; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_show_traces; }},
    {5, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_hide_traces; }},
    {9, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_trace_save_file; }},
    {9, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_trace_load_file; }},
    {10, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_trace_save_file; }},
    {10, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_trace_load_file; }},
    {10, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_trace_save_memory; }},
    {10, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_remove_traces; }},
    {11, [](const MainWindow& ui) -> QWidget* { return ui.le_tq_add_mark_freq; }},
    {11, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_add_mark_freq; }},
    {11, [](const MainWindow& ui) -> QWidget* { return ui.cb_tq_show_marks; }},
    {11, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_remove_marks; }},
    {12, [](const MainWindow& ui) -> QWidget* { return ui.le_hx_add_mark_freq; }},
    {12, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_add_mark_freq; }},
    {12, [](const MainWindow& ui) -> QWidget* { return ui.cb_hx_show_marks; }},
    {12, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_remove_marks; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_do_open; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_remove_open; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_do_short; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_remove_short; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_do_load; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_remove_load; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_remove_all; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.comb_tq_calib_slot; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_download; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_upload; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_save_file; }},
    {14, [](const MainWindow& ui) -> QWidget* { return ui.b_tq_calib_open_file; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_do_open; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_remove_open; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_do_short; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_remove_short; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_do_load; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_remove_load; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_do_through; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_remove_through; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_remove_all; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.comb_hx_calib_slot; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_download; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_upload; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_save_file; }},
    {15, [](const MainWindow& ui) -> QWidget* { return ui.b_hx_calib_open_file; }},
    {16, [](const MainWindow& ui) -> QWidget* { return ui.b_qft_start_upper_curve; }},
    {16, [](const MainWindow& ui) -> QWidget* { return ui.b_qft_end_upper_curve; }},
    {16, [](const MainWindow& ui) -> QWidget* { return ui.b_qft_start_lower_curve; }},
    {16, [](const MainWindow& ui) -> QWidget* { return ui.b_qft_end_lower_curve; }},
    {17, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_check_update; }},
    {17, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_do_update; }},
    {18, [](const MainWindow& ui) -> QWidget* { return ui.comb_sh_settings_lang; }},
    {18, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_open_appdata; }},
    {18, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_profile_open_log; }},
    {18, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_profile_save_file; }},
    {18, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_profile_load_file; }},
    {19, [](const MainWindow& ui) -> QWidget* { return ui.b_sh_about_qt; }},
};

} // namespace

// Value-initialises every generated base, so their widget pointers start null instead of
// indeterminate. lazyIndexOf and applyTabOrder rely on that before the parts are set up.
MainWindow::MainWindow()
    : MainWindowShell(), TQScanPage(), HXScanPage(), KMOScanPage(), KMOGeneratorPage(), TQChartsPage(),
      HXChartsPage(), KMOChartsPage(), KMOTracesPage(), BEXChartsPage(), TQTracesPage(), HXTracesPage(),
      TQMarkersPage(), HXMarkersPage(), KMOMarkersPage(), TQCalibrationPage(), HXCalibrationPage(),
      QFTSettingsPage(), ShDevicePage(), ShSettingsPage(), ShAboutPage()
{
}

// The shell must come first: buildPage looks each page up in nav_bar_menu and compares it with the
// pointers PAGE_TABLE returns. Then every row is built in stack order.
void MainWindow::setupUi(QMainWindow* window)
{
    setupShell(window);
    // Each call reruns applyTabOrder. Calling setupUi a second time builds no page again, because
    // _built makes each buildPage return false.
    for (const LazyPage& lazy : PAGE_TABLE)
        buildPage(lazy.page(*this));
}

void MainWindow::setupShell(QMainWindow* window)
{
    MainWindowShell::setupUi(window);
    // With no page built yet, only the four -1 stops are chained: connect, pause, screenshot and
    // menu.
    applyTabOrder();
}

// Maps a placeholder to its PAGE_TABLE row by pointer identity. It returns -1 for any other
// widget, which is how buildPage and isPageBuilt tell a non-page apart.
int MainWindow::lazyIndexOf(const QWidget* page) const
{
    // Checked before the loop: while the page pointers are still null from the constructor, a null
    // argument would otherwise match row 0.
    if (!page)
        return -1;
    for (int i = 0; i < ON_DEMAND_PAGES; ++i)
        if (PAGE_TABLE[i].page(*this) == page)
            return i;
    return -1;
}

bool MainWindow::buildPage(QWidget* page)
{
    const int index = lazyIndexOf(page);
    // Refuses non-pages and pages already built, so a page's setup runs at most once.
    if (index < 0 || _built.test(size_t(index)))
        return false;
    // Set before applyTabOrder below, which needs the bit to include this page's stops.
    _built.set(size_t(index));
    // Built off the stack and put back in its place, as a form builds its pages: the stack's fonts and
    // style reach the whole page when it is added, not widget by widget while it is made.
    const QSignalBlocker quiet(nav_bar_menu);
    // Place and current state are read before removal, so the page goes back to the same index. If
    // it was shown, it is shown again: a current page at index 3 is reinserted at 3, and index 3
    // is made current. The blocker keeps the removal and reinsertion from emitting the stack's
    // change signals.
    const int place = nav_bar_menu->indexOf(page);
    const bool shown = nav_bar_menu->currentWidget() == page;
    // Removing the current widget moves the stack to another page; the shown flag above is what
    // restores it.
    nav_bar_menu->removeWidget(page);
    // Detached so the generated setup builds the page with no parent, as the comment above
    // explains.
    page->setParent(nullptr);
    // From here the members of this page's generated base point at real widgets.
    PAGE_TABLE[index].setup(*this);
    // Reinsertion reparents the page to the stack, and the stack's fonts and style reach the whole
    // page at once.
    nav_bar_menu->insertWidget(place, page);
    if (shown)
        nav_bar_menu->setCurrentIndex(place);
    // The whole chain is rebuilt, so this page's stops join between those of the pages before and
    // after it.
    applyTabOrder();
    return true;
}

// Answers true for a built page and for any widget that is not an on-demand page, so callers can
// treat such widgets as ready.
bool MainWindow::isPageBuilt(const QWidget* page) const
{
    const int index = lazyIndexOf(page);
    return index < 0 || _built.test(size_t(index));
}

void MainWindow::retranslateUi(QMainWindow* window)
{
    // Shell text first, then only built pages. An unbuilt page gets its text from its own setupUi
    // when it is built later.
    MainWindowShell::retranslateUi(window);
    for (int i = 0; i < ON_DEMAND_PAGES; ++i)
        if (_built.test(size_t(i)))
            PAGE_TABLE[i].retranslate(*this);
}

// Rebuilds the chain from the start each time rather than splicing in one page; setTabOrder on an
// already linked pair just links it again.
void MainWindow::applyTabOrder()
{
    QWidget* previous = nullptr;
    for (const TabStop& stop : TAB_CHAIN) {
        // Stops of unbuilt pages are skipped; their widget pointers are not yet set up.
        if (stop.page >= 0 && !_built.test(size_t(stop.page)))
            continue;
        QWidget* widget = stop.widget(*this);
        // Links only when both ends exist. `previous` moves on only for a non-null widget, so a
        // null stop is passed over without breaking the chain.
        if (previous && widget)
            QWidget::setTabOrder(previous, widget);
        if (widget)
            previous = widget;
    }
}

} // namespace Ui
