#pragma once

// What the two-port chart view tests driven by the emulator share: the device under test on its ports and
// views that are unloaded before they go.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartView.h"

#include "support/EmuDut.h"

#include <QTest>
#include <complex>
#include <memory>

namespace TqsTest::HXViews {

// A delay line: reflection and transmission turn with frequency.
inline EmuComplex delayLineGamma(double hz)
{
    return std::polar(0.3, -2.0 * 3.14159265358979323846 * hz * 0.4e-9);
}

inline EmuComplex delayLineS21(double hz)
{
    return std::polar(0.7, -2.0 * 3.14159265358979323846 * hz * 1.3e-9);
}

// Views are unloaded before they go, as the UI preset does, so the channel counter stays balanced.
struct Unloading {
    void operator()(ZChart::HX::ZHXChartView* view) const
    {
        if (view->isLoaded())
            view->unload();
        delete view;
    }
};
using ViewPtr = std::unique_ptr<ZChart::HX::ZHXChartView, Unloading>;

// A loaded 640 x 480 view on screen, in the given corner, channel and chart type; null when it fails to load.
inline ViewPtr makeShownView(qint32 corner, quint16 channel, ZChart::HX::EHXChartType type)
{
    ViewPtr view(new ZChart::HX::ZHXChartView());
    view->resize(640, 480);
    view->show();
    if (!view->load() || !QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->setChartArrange(corner);
    view->setScanChannel(channel);
    view->setChartType(quint16(type));
    return view;
}

} // namespace TqsTest::HXViews
