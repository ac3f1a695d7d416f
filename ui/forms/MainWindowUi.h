#pragma once

#include "ui_BEXChartsPage.h"
#include "ui_HXCalibrationPage.h"
#include "ui_HXChartsPage.h"
#include "ui_HXMarkersPage.h"
#include "ui_HXScanPage.h"
#include "ui_HXTracesPage.h"
#include "ui_KMOChartsPage.h"
#include "ui_KMOGeneratorPage.h"
#include "ui_KMOMarkersPage.h"
#include "ui_KMOScanPage.h"
#include "ui_KMOTracesPage.h"
#include "ui_MainWindowShell.h"
#include "ui_QFTSettingsPage.h"
#include "ui_ShAboutPage.h"
#include "ui_ShDevicePage.h"
#include "ui_ShSettingsPage.h"
#include "ui_TQCalibrationPage.h"
#include "ui_TQChartsPage.h"
#include "ui_TQMarkersPage.h"
#include "ui_TQScanPage.h"
#include "ui_TQTracesPage.h"

#include <bitset>

namespace Ui {

// The main window's form: the window itself with its title bar, page stack and menu page, and its other
// pages (the device classes' pages and the shared ones). Such a page is an empty place in the stack until it
// is built, so that a start-up builds and styles only what it shows.
class MainWindow : public MainWindowShell,
                   public TQScanPage,
                   public HXScanPage,
                   public KMOScanPage,
                   public KMOGeneratorPage,
                   public TQChartsPage,
                   public HXChartsPage,
                   public KMOChartsPage,
                   public KMOTracesPage,
                   public BEXChartsPage,
                   public TQTracesPage,
                   public HXTracesPage,
                   public TQMarkersPage,
                   public HXMarkersPage,
                   public KMOMarkersPage,
                   public TQCalibrationPage,
                   public HXCalibrationPage,
                   public QFTSettingsPage,
                   public ShDevicePage,
                   public ShSettingsPage,
                   public ShAboutPage {
public:
    static constexpr int ON_DEMAND_PAGES = 20;

    MainWindow();

    // The whole form, every page built.
    void setupUi(QMainWindow* window);
    // The window and its menu page; the other pages stay empty until buildPage.
    void setupShell(QMainWindow* window);
    // Builds the content of a page in its place; false when the page is built already or is not one of the
    // pages built on demand.
    bool buildPage(QWidget* page);
    // True for a built page and for every widget that is no page built on demand.
    bool isPageBuilt(const QWidget* page) const;
    // The window and the built pages, in the current language.
    void retranslateUi(QMainWindow* window);

private:
    int lazyIndexOf(const QWidget* page) const;
    // The window-wide tab chain over the widgets built so far.
    void applyTabOrder();

    std::bitset<ON_DEMAND_PAGES> _built;
};

} // namespace Ui
