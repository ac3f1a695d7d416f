#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/TSingleton.h"
#include "ui/controllers/abstract/APgController.h"

#include <QList>
#include <QMap>

class MainWindow;

namespace Ui {
class MainWindow;
}

namespace UI::UIConfig {

// The page controllers of every device class and the shared ones, created once and kept for the whole run.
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
    // Builds the device classes' controllers on the window taken and registers them.
    void populateClassLists();
    // Builds the shared controllers on the window taken and registers them: device, settings, about.
    void populateSharedList();

    // Runs initDependencies on each controller, then initPage on each, and appends them to the class's
    // list. Controllers are handed over already constructed, in their menu order.
    void registerControllers(ZData::EDeviceClasses device_class, const ControllerList& controllers);
    // The same for the controllers shown with every class.
    void registerSharedControllers(const ControllerList& controllers);

    // Copy of the class's list; empty for DEFAULT and unknown classes.
    ControllerList getControllers(ZData::EDeviceClasses device_class) const;
    // Copy of the shared list: device, settings, about.
    ControllerList getSharedControllers() const { return _shared_controllers; }

private:
    PgControllersRepo() = default;

    MainWindow* _main_window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    ControllerList _shared_controllers;
    QMap<ZData::EDeviceClasses, ControllerList> _controllers;
};

} // namespace UI::UIConfig
