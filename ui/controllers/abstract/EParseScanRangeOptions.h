#pragma once

// Which scan field a typed text comes from.
enum class EParseScanRangeOptions : int {
    START = 0,
    STOP = 1,
    CENTER = 2,
    SPAN = 3,
    POINTS = 4,
};
