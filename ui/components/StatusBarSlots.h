#pragma once

class QStatusBar;
class QWidget;

namespace Ui::Components {

// Places the pages' indicators in the main window's status bar by rank rather than by index, so they
// land in the same order whichever page loads first. Ranks order the normal and the permanent widgets
// separately; widgets of equal rank keep the order they came in.
class StatusBarSlots {
public:
    // Normal widgets, left to right.
    static constexpr int RANK_CALIB = 0;
    static constexpr int RANK_SCAN_PARAMS = 1;
    // Permanent widgets, left to right.
    static constexpr int RANK_PROCESS = 0;

    static void insert(QStatusBar* bar, QWidget* widget, int rank, bool permanent = false);
    static void remove(QStatusBar* bar, QWidget* widget);
};

} // namespace Ui::Components
