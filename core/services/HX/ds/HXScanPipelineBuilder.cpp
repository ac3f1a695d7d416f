/*
 * Fails the build unless the two-port correction flags equal the shared bits the base builder
 * reads, so EHXScanPP sets pass through unchanged.
 */
#include "core/services/HX/ds/HXScanPipelineBuilder.h"

#include "core/services/HX/ds/EHXScanPP.h"

namespace ZData::HX::DS {

static_assert(quint16(EHXScanPP::CALIBRATION) == ZData::DS::ScanPP::CALIBRATION &&
                  quint16(EHXScanPP::EL_DELAY) == ZData::DS::ScanPP::EL_DELAY &&
                  quint16(EHXScanPP::REF_RESIST) == ZData::DS::ScanPP::REF_RESIST,
              "the two-port flags name the shared correction bits");

} // namespace ZData::HX::DS
