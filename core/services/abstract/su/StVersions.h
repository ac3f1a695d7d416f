#pragma once

#include "core/common/TVersion.h"

// Profile versions at which the settings transforms start or end.
namespace ZCore::Abstract::SU::StVersions {

// The failed version: the open end of a transform chain.
const TVersion& latest();
const TVersion& v2_6_208();
const TVersion& v2_7_293();
const TVersion& v2_8_209();
const TVersion& v2_9_82();

} // namespace ZCore::Abstract::SU::StVersions
