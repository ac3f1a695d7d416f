#pragma once

// The start the spectrum chart view tests share: the log in the folder's "logs" (a critical line opens its
// box through it, and the box is recorded), every class's services with their profiles in the folder's
// "data", and the four spectrum views, loaded once the spectrum preset loads.
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/Logger.h"
#include "core/services/kmo/ds/EKMORangeNo.h"

#include "support/AppHarness.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QTemporaryDir>
#include <memory>

namespace TqsTest::KMOCharts {

using Views = PresetViews<ZChart::KMO::ZKMOChartView>;

// Null when the log or the services fail to start; boxes, when given, receives the box recorder.
inline std::unique_ptr<Views> initViews(const QTemporaryDir& dir, RecordingBoxPresenter** boxes = nullptr)
{
    ZCore::Logger::instance().setDataDir(dir.filePath(QStringLiteral("logs")));
    if (!ZCore::Logger::instance().init())
        return nullptr;
    RecordingBoxPresenter* recorder = RecordingBoxPresenter::install();
    if (boxes)
        *boxes = recorder;
    ZData::KMO::registerRangeNoMetaType();
    if (!TqsTest::AppHarness::initServices(dir.filePath(QStringLiteral("data"))))
        return nullptr;
    return std::make_unique<Views>(ZData::EDeviceClasses::KMO);
}

} // namespace TqsTest::KMOCharts
