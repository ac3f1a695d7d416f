#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/TSingleton.h"
#include "ui/controllers/abstract/APgController.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QSet>

class MainWindow;

namespace Ui {
class MainWindow;
}

namespace UI::UIConfig {

// The page controllers of every device class and the shared ones, created once and kept for the whole run.
// The start-up's roster builds a class's pages and runs its controllers' initDependencies and initPage when
// the class's preset first loads or one of its pages is first shown.
class PgControllersRepo : public ZCore::TSingleton<PgControllersRepo> {
    friend class ZCore::TSingleton<PgControllersRepo>;

public:
    using ControllerList = QList<Controller::Abstract::APgController*>;

    QString tag() const override;
    // The start-up's roster: takes the window, then builds and registers every class's controllers and
    // the shared ones.
    void populateLists(MainWindow* main_window);
    // Takes the window the controllers are built on and registers nothing; tests register their own.
    void setMainWindow(MainWindow* main_window);
    // Builds the device classes' controllers on the window taken and registers them; their pages are prepared
    // later (prepareControllers), except the one the page stack shows.
    void populateClassLists();
    // Builds the shared controllers on the window taken and registers them: device, settings, about.
    void populateSharedList();

    // Runs initDependencies on each controller, then initPage on each, and appends them to the class's
    // list. Controllers are handed over already constructed, in their menu order.
    void registerControllers(ZData::EDeviceClasses device_class, const ControllerList& controllers);
    // The same for the controllers shown with every class.
    void registerSharedControllers(const ControllerList& controllers);

    // Copy of the class's list, every page prepared; empty for DEFAULT and unknown classes.
    ControllerList getControllers(ZData::EDeviceClasses device_class);
    // Copy of the class's list as registered, pages prepared or not.
    ControllerList registeredControllers(ZData::EDeviceClasses device_class) const;
    // Builds the pages of those of the controllers not prepared yet and runs initDependencies on each, then
    // initPage on each.
    void prepareControllers(const ControllerList& controllers);
    // Prepares the class controller of that page of the page stack, when there is one not prepared yet.
    void preparePage(int page_idx);
    // Copy of the shared list: device, settings, about.
    ControllerList getSharedControllers() const { return _shared_controllers; }

private:
    PgControllersRepo() = default;

    // Builds the controllers' pages, then runs initDependencies on each and initPage on each.
    void initControllers(const ControllerList& controllers);

    MainWindow* _main_window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    ControllerList _shared_controllers;
    QMap<ZData::EDeviceClasses, ControllerList> _controllers;
    // Class controllers of the start-up's roster whose pages are not built yet.
    QSet<Controller::Abstract::APgController*> _unprepared;
    QMetaObject::Connection _page_shown;
};

} // namespace UI::UIConfig
