/*
 * A page controller whose buttons start drawing the upper or the lower curve, or stop drawing, on
 * the chart view that is currently selected in the main window. loadConnections connects the main
 * window's selection signal, and slotSelectedNewChartView stores the selected view in a QPointer.
 * The button slots therefore do nothing while no view is held or after the view is destroyed. The
 * other life-cycle overrides log their step and defer to APgController.
 */
#include "ui/controllers/qft/PCQFTSettings.h"

#include "charts/qftest/ZQFTChartView.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QPushButton>

namespace Controller::QFT {

PCQFTSettings::PCQFTSettings(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    // The tag identifies this controller in every log line written through logStep.
    _tag = QStringLiteral("PCQFTSettings");
}

ZChart::QFT::ZQFTChartView* PCQFTSettings::chartView() const
{
    return _chart_view;
}

void PCQFTSettings::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

void PCQFTSettings::initDependencies()
{
    logStep("Controller::QFT::PCQFTSettings::initDependencies");
}

void PCQFTSettings::initPage()
{
    logStep("Controller::QFT::PCQFTSettings::initPage");
    APgController::initPage();
}

bool PCQFTSettings::loadConnections()
{
    logStep("Controller::QFT::PCQFTSettings::loadConnections");
    // The selection signal is connected only when a main window exists. The handle joins
    // _connections, which the base class drops later.
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCQFTSettings::slotSelectedNewChartView);
    return APgController::loadConnections();
}

bool PCQFTSettings::unloadConnections()
{
    logStep("Controller::QFT::PCQFTSettings::unloadConnections");
    return APgController::unloadConnections();
}

bool PCQFTSettings::loadUIConnections()
{
    logStep("Controller::QFT::PCQFTSettings::loadUIConnections");
    // Without the form no button can be connected, so loading reports failure without calling the
    // base.
    if (!_ui)
        return false;
    _ui_connections << connect(_ui->b_qft_start_upper_curve, &QPushButton::released, this,
                               &PCQFTSettings::slotStartDrawingUpperCurve);
    _ui_connections << connect(_ui->b_qft_start_lower_curve, &QPushButton::released, this,
                               &PCQFTSettings::slotStartDrawingLowerCurve);
    // Both end buttons use the same slot, which stops drawing of either curve.
    _ui_connections << connect(_ui->b_qft_end_upper_curve, &QPushButton::released, this,
                               &PCQFTSettings::slotEndDrawingCurve);
    _ui_connections << connect(_ui->b_qft_end_lower_curve, &QPushButton::released, this,
                               &PCQFTSettings::slotEndDrawingCurve);
    return APgController::loadUIConnections();
}

bool PCQFTSettings::unloadUIConnections()
{
    logStep("Controller::QFT::PCQFTSettings::unloadUIConnections");
    return APgController::unloadUIConnections();
}

void PCQFTSettings::loadResources()
{
    logStep("Controller::QFT::PCQFTSettings::loadResources");
    APgController::loadResources();
}

void PCQFTSettings::unloadResources()
{
    logStep("Controller::QFT::PCQFTSettings::unloadResources");
    APgController::unloadResources();
}

void PCQFTSettings::slotSelectedNewChartView()
{
    auto* chart_view =
        _parent ? qobject_cast<ZChart::QFT::ZQFTChartView*>(_parent->getSelectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _chart_view = chart_view;
}

void PCQFTSettings::slotStartDrawingUpperCurve()
{
    // The QPointer reads as null once the view is deleted, so this check also covers a destroyed
    // view.
    if (_chart_view)
        _chart_view->startDrawingUpperCurve();
}

void PCQFTSettings::slotStartDrawingLowerCurve()
{
    if (_chart_view)
        _chart_view->startDrawingLowerCurve();
}

void PCQFTSettings::slotEndDrawingCurve()
{
    if (_chart_view)
        _chart_view->stopDrawingCurves();
}

} // namespace Controller::QFT
