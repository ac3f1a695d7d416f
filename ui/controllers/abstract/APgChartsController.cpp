#include "ui/controllers/abstract/APgChartsController.h"

#include "ui/forms/MainWindow.h"

namespace Controller::Abstract {

bool APgChartsController::loadConnections()
{
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                                &APgChartsController::slotChangedArrangementConfig);
    return APgController::loadConnections();
}

void APgChartsController::slotUIChartArrangeChanged(int target_idx)
{
    if (_parent)
        _parent->applyArrangementConfig(uint(target_idx));
}

void APgChartsController::slotChangedArrangementConfig(uint new_config_idx)
{
    Q_UNUSED(new_config_idx);
}

} // namespace Controller::Abstract
