#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZCore {

// Top-level groups of every settings profile; the printed names are the YAML keys.
enum class ESettingsGroups : qint32 {
    General = 0,
    Device = 1,
    Scan = 2,
    Charts = 3,
    Marks = 4,
    Calibration = 5,
    Traces = 6,
    Window = 7,
    Main = 8,
    Connection = 9,
    Log = 10,
};

} // namespace ZCore

template <> QString EnumPrinter::toString<ZCore::ESettingsGroups>(ZCore::ESettingsGroups value);
