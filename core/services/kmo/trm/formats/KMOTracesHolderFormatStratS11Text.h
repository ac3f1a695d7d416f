#pragma once

#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

namespace ZData::KMO::TrM::Formats {

// The trace holder's file: the layout of a trace file, with the points the chart shows at the moment
// of writing (the holder refreshes them in fetchData). Such a file reads back as a plain trace.
class KMOTracesHolderFormatStratS11Text : public KMOTracesFormatStratS11Text {};

} // namespace ZData::KMO::TrM::Formats
