#pragma once

#include "charts/abstract/AChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "ui/configurator/ChartsRepo.h"
#include "ui/configurator/PFCharts.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/forms/MainWindow.h"

#include "support/EventWait.h"

#include <QLayout>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

// The UI half of the application's start-up, offscreen: services and configurator, English, the chart
// views and arrangements, the main window on its real form, the page controllers, the UI configurator.
// The singletons live for the whole test program, so build it once (in initTestCase):
//
//     _window = UIHarness::build([](MainWindow& window) {
//         PgControllersRepo::instance().registerControllers(EDeviceClasses::VNA_HX, {...});
//     });
//     UIHarness::loadDefault();
namespace UIHarness {

// Everything up to and including the UI configurator's init; `add_controllers` registers the page
// controllers after the repository has taken the window and before the configurator builds its presets
// (PgControllersRepo::populateSharedList registers the real shared pages).
inline std::unique_ptr<MainWindow> build(const std::function<void(MainWindow&)>& add_controllers = {})
{
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::MLocalization::instance().loadDefaultLanguage();
    UI::UIConfig::PFCharts::instance().init();
    UI::UIConfig::ChartsRepo::instance().init();
    auto window = std::make_unique<MainWindow>();
    UI::UIConfig::PgControllersRepo::instance().setMainWindow(window.get());
    if (add_controllers)
        add_controllers(*window);
    UI::UIConfigurator::instance().init();
    return window;
}

// The start-up's last step: the DEFAULT class through the application configurator.
inline void loadDefault()
{
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

// Profiles below data_dir, the settings manager initialised on them; false when it fails.
inline bool useDataDir(const QString& data_dir)
{
    ZCore::MSettings::instance().setDataDir(data_dir);
    return ZCore::MSettings::instance().init();
}

// The window for tests of a class's pages: profiles below data_dir, every class's page controllers, the
// window shown at a size where the chart views take clicks, the DEFAULT class loaded. The selection a
// restore makes waits ten minutes, so the tests select the views themselves. Null when a step fails.
inline std::unique_ptr<MainWindow> buildShownWithClassPages(const QString& data_dir)
{
    if (!useDataDir(data_dir))
        return nullptr;
    auto window =
        build([](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
    window->setSelectionDelay(600000);
    window->resize(1200, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    loadDefault();
    return window;
}

// The page controller of type P in the class's row of the page controllers; null when the row has none.
template <typename P> P* classPage(ZData::EDeviceClasses device_class)
{
    P* found = nullptr;
    for (auto* controller : UI::UIConfig::PgControllersRepo::instance().getControllers(device_class))
        if (auto* page = qobject_cast<P*>(controller))
            found = page;
    return found;
}

// Selects the view at the position of the active preset with a click, as the user does; when it is the
// selected one already, a click on another shown view comes first, so the window announces the selection.
// False when the view did not become the selected one.
inline bool selectByClick(const MainWindow& window, int position)
{
    const QList<ZChart::Abstract::AChartView*> views = window.getChartViews();
    ZChart::Abstract::AChartView* target = views.value(position, nullptr);
    if (!target)
        return false;
    if (window.getSelectedChartView() == target) {
        for (ZChart::Abstract::AChartView* other : views) {
            if (other && other != target && other->isVisible()) {
                QTest::mouseClick(other->viewport(), Qt::LeftButton);
                break;
            }
        }
    }
    QTest::mouseClick(target->viewport(), Qt::LeftButton);
    return window.getSelectedChartView() == target;
}

// The widgets a layout holds, in its order, and those of a list that are not hidden.
inline QList<QWidget*> layoutWidgets(const QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets << widget;
    return widgets;
}

inline QList<QWidget*> notHidden(const QList<QWidget*>& widgets)
{
    QList<QWidget*> shown;
    for (QWidget* widget : widgets)
        if (!widget->isHidden())
            shown << widget;
    return shown;
}

// A page of the window by object name, and the window's page stack.
inline QWidget* page(const MainWindow& window, const char* name)
{
    return window.findChild<QWidget*>(QLatin1String(name));
}

inline QStackedWidget* stack(const MainWindow& window)
{
    return window.findChild<QStackedWidget*>(QStringLiteral("nav_bar_menu"));
}

} // namespace UIHarness
