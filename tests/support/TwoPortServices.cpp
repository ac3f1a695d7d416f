/*
 * Prepares the two-port data scan as the chart tests need it, sets its range without announcing
 * the change, and switches the translation language. The repository and the configurator start
 * once through a static initialiser. Resources and the S11 channel are set up only while the scan
 * has no range yet.
 */
#include "TwoPortServices.h"

#include "core/common/TFrequency.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/services/HX/SHXDataScan.h"

namespace TqsTest {

ZData::HX::SHXDataScan& twoPortDataScan()
{
    // The lambda runs on the first call only; later calls skip both inits.
    static const bool initialised = [] {
        ServicesRepo::init();
        return ZCore::AppConfigurator::instance().init();
    }();
    Q_UNUSED(initialised);
    ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
    if (!scan.getRangeSliced()) {
        scan.loadResources();
        // The channel a restored profile starts with; the reprocessing of a scan setting needs one.
        scan.setActiveScanChannel(ZData::HX::EHXScanChannels::S11);
    }
    return scan;
}

void setScanRange(double start_hz, double stop_hz, quint32 points)
{
    ZData::HX::DS::HXRangeSliced* range = twoPortDataScan().getRangeSliced();
    // Moving from 1–2 MHz to 3–4 MHz: with start first, a start of 3 MHz would pass the old stop
    // of 2 MHz.
    range->setStop(ZCore::TFrequency(stop_hz), false);
    range->setStart(ZCore::TFrequency(start_hz), false);
    range->setPoints(points, false);
}

void useLanguage(const QString& language)
{
    auto& localization = ZCore::MLocalization::instance();
    const QString path = localization.trFilePath(language);
    // Comparing file paths keeps the current translation from being loaded again.
    if (localization.currentTrFile() != path)
        localization.loadLanguage(path);
}

} // namespace TqsTest
