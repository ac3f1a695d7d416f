#pragma once

#include <QtGlobal>

namespace UI::Ntf {

// Asks the main window to apply an arrangement of the active class's set; posted under the topic (UI, 0).
struct UIUpdateChartArrange {
    quint32 arrange_idx = 0;
};

} // namespace UI::Ntf
