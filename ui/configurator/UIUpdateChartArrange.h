#pragma once

// The record lives with the notification manager so that services can post it.
#include "core/managers/UIUpdateChartArrange.h"
