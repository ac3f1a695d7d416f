#pragma once

#include "core/common/TSingleton.h"

class MainWindow;

namespace UI::UIConfig {

// Creates the page controllers of every device class. Holds only what the start-up needs of it.
class PgControllersRepo : public ZCore::TSingleton<PgControllersRepo> {
    friend class ZCore::TSingleton<PgControllersRepo>;

public:
    QString tag() const override;
    void populateLists(MainWindow* main_window);

private:
    PgControllersRepo() = default;
};

} // namespace UI::UIConfig
