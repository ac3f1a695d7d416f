#include "core/services/HX/cal/HXCalibAdjust.h"

#include "core/common/Formats.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"

namespace ZData::HX::CAL {

namespace {

const QString YAML_SUFFIX = QStringLiteral("yaml");

} // namespace

HXCalibAdjust::HXCalibAdjust(const QString& calib_root_dir)
{
    ZCore::Utility::logStep(tag(), "ZData::HX::CAL::HXCalibAdjust::HXCalibAdjust");
    initDirs(calib_root_dir);
}

HXCalibAdjust::~HXCalibAdjust() = default;

void HXCalibAdjust::initDirs(const QString& calib_root_dir)
{
    _standards_dir = FMT_PATH_2.arg(calib_root_dir, _standards_dir_name);
    ZCore::Utility::logStep(tag(), "ZData::HX::CAL::HXCalibAdjust::initDirs");
    if (!ZCore::UtilityModules::Path::makeDir(_standards_dir, QStringLiteral("CALIB_HX_STANDARDS_DIR")))
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_calib_cant_create_standards_dirs") +
                                    _standards_dir);
}

void HXCalibAdjust::replaceStandards(std::unique_ptr<THXCalibStandards> standards)
{
    _standards = std::move(standards);
    _loaded = _standards != nullptr;
    emit signalLoadedNewStandards();
}

bool HXCalibAdjust::loadStandardsFile(const QString& path)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> loading calib kit file from: ") + path);
    auto standards = std::make_unique<THXCalibStandards>();
    if (!standards->readFile(path)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> failed to load calib kit file"));
        standards.reset();
    }
    replaceStandards(std::move(standards));
    return _loaded;
}

bool HXCalibAdjust::loadLocalStandardsFile(const QString& name)
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> loading local calib kit file: ") + name);
    if (!ZCore::UtilityModules::Path::isPlainBaseName(name)) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> refused calib kit name that leaves the standards folder: ") + name);
        replaceStandards(nullptr);
        return false;
    }
    return loadStandardsFile(FMT_FILE_PATH.arg(_standards_dir, name, YAML_SUFFIX));
}

bool HXCalibAdjust::createStandardsFile(const QString& path)
{
    THXCalibStandards empty;
    return empty.writeFile(path);
}

} // namespace ZData::HX::CAL
