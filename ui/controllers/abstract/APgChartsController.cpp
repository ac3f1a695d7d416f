/*
 * Connects the charts pages' arrangement combo boxes to the main window. fillArrangements lists
 * the preset's arrangements and stores each one's index as the item data.
 * slotUIChartArrangeChanged passes a pick to the window. The window's change signal reaches
 * slotChangedArrangementConfig, which subclasses can answer with showArrangement.
 */
#include "ui/controllers/abstract/APgChartsController.h"

#include "core/common/ZAssert.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/forms/MainWindow.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>

namespace Controller::Abstract {

bool APgChartsController::loadConnections()
{
    // Without a window nothing is connected here, but the base connections still load.
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                                &APgChartsController::slotChangedArrangementConfig);
    return APgController::loadConnections();
}

void APgChartsController::fillArrangements(QComboBox* arrangements, ZData::EDeviceClasses device_class)
{
    if (!arrangements)
        return;
    const UI::UIPreset* preset = UI::UIConfigurator::instance().presetFor(device_class);
    Z_ASSERT((preset) != nullptr);
    if (!preset)
        return;
    // Blocked so that filling the combo and the -1 reset emit no selection signals.
    const QSignalBlocker blocker(arrangements);
    for (int i = 0; i < preset->_chart_arranges.size(); ++i)
        arrangements->addItem(QIcon(preset->_chart_arranges.at(i).icon), QString(), i);
    arrangements->setCurrentIndex(-1);
}

void APgChartsController::showArrangement(QComboBox* arrangements, uint config_idx)
{
    if (!arrangements)
        return;
    const QSignalBlocker blocker(arrangements);
    arrangements->setCurrentIndex(int(config_idx));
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
