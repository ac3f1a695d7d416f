#pragma once

#include "core/common/TSingleton.h"

#include <QList>

class MainWindow;
class QObject;

namespace UI::UIConfig {

// Creates the page controllers of every device class. Holds only what the start-up needs of it.
class PgControllersRepo : public ZCore::TSingleton<PgControllersRepo> {
    friend class ZCore::TSingleton<PgControllersRepo>;

public:
    QString tag() const override;
    void populateLists(MainWindow* main_window);

    // The page controllers shown with every device class; empty until populateLists.
    QList<QObject*> getSharedControllers() const { return _shared_controllers; }

private:
    PgControllersRepo() = default;

    QList<QObject*> _shared_controllers;
};

} // namespace UI::UIConfig
