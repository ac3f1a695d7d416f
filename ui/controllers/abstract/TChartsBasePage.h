#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QPointer>

class MainWindow;

namespace Controller::Abstract {

// Option page of one chart type of a mode: it edits the configuration (Config) of the selected view of the
// mode's class (View). The members need both types complete: a mode instantiates the template once, in
// its own source, and declares that instantiation extern in its header.
template <typename View, typename Config> class TChartsBasePage : public AChartsOptionPage {
public:
    TChartsBasePage(::MainWindow* main_window, const QString& tag);

    // The view whose configuration the page edits; null until a view of the mode is selected.
    View* chartView() const;
    // Back to no view, as before the first selection: the charts page unbinds its pages when it unloads.
    void unbindChartView();

    // The bound view's configuration; null without a view.
    Config* chartConfig() const;
    // Sets the zoom of a bound view.
    void setViewZoomFactor(double zoom);

protected:
    void bindSelectedChartView() override;

    QPointer<View> _chart_view;
};

template <typename View, typename Config>
TChartsBasePage<View, Config>::TChartsBasePage(::MainWindow* main_window, const QString& tag)
    : AChartsOptionPage(main_window, tag)
{
}

template <typename View, typename Config> View* TChartsBasePage<View, Config>::chartView() const
{
    return _chart_view;
}

template <typename View, typename Config> void TChartsBasePage<View, Config>::unbindChartView()
{
    _chart_view = nullptr;
}

template <typename View, typename Config> Config* TChartsBasePage<View, Config>::chartConfig() const
{
    return _chart_view ? _chart_view->getConfig() : nullptr;
}

template <typename View, typename Config> void TChartsBasePage<View, Config>::setViewZoomFactor(double zoom)
{
    if (_chart_view)
        _chart_view->setZoomFactor(zoom);
}

template <typename View, typename Config> void TChartsBasePage<View, Config>::bindSelectedChartView()
{
    // The page outlives the loads of its class: a view of another class, selected meanwhile, binds none.
    _chart_view = qobject_cast<View*>(this->selectedChartView());
}

} // namespace Controller::Abstract
