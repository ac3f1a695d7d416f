#pragma once

#include "core/common/EDeviceClasses.h"
#include "ui/controllers/abstract/APgController.h"

class QComboBox;

namespace Controller::Abstract {

// Base of the charts pages: the arrangement the user picks goes to the main window as a direct call, and
// the one the window has applied comes back to every loaded charts page as a signal.
class APgChartsController : public APgController {
    Q_OBJECT

public:
    using APgController::APgController;

protected:
    // The window's signalChangedArrangementConfig -> slotChangedArrangementConfig, then the base's.
    bool loadConnections() override;
    // One icon item per arrangement of the class's preset, none selected, without signals.
    static void fillArrangements(QComboBox* arrangements, ZData::EDeviceClasses device_class);
    // Shows the applied arrangement without asking the window again.
    static void showArrangement(QComboBox* arrangements, uint config_idx);

public slots:
    // The main window places the views by that arrangement of the active preset; it refuses an index
    // outside the preset's list.
    virtual void slotUIChartArrangeChanged(int target_idx);
    // The arrangement the main window has applied; a page without an arrangement choice ignores it.
    virtual void slotChangedArrangementConfig(uint new_config_idx);
};

} // namespace Controller::Abstract
