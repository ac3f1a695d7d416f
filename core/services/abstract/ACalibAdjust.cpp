/*
 * Keeps the calibration kit state shared by the vector modes. initDirs must run first: it sets the
 * standards folder that local kit names are joined to. Loads and unloads then go through the
 * subclass's readStandards and dropStandards, while this class tracks the loaded flag and
 * announces every change.
 */
#include "core/services/abstract/ACalibAdjust.h"

#include "core/common/Formats.h"
#include "core/common/Utility.h"
#include "core/common/modules/Path.h"

namespace ZData::Abstract {

namespace {

const QString YAML_SUFFIX = QStringLiteral("yaml");

} // namespace

ACalibAdjust::~ACalibAdjust() = default;

void ACalibAdjust::initDirs(const QString& calib_root_dir, const char* step)
{
    // The path is kept even if the folder cannot be made; the failure is only logged.
    _standards_dir = FMT_PATH_2.arg(calib_root_dir, _standards_dir_name);
    ZCore::Utility::logStep(tag(), step);
    if (!ZCore::UtilityModules::Path::makeDir(_standards_dir, QStringLiteral("CALIB_HX_STANDARDS_DIR")))
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_calib_cant_create_standards_dirs") +
                                    _standards_dir);
}

bool ACalibAdjust::loadStandardsFile(const QString& path)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> loading calib kit file from: ") + path);
    _loaded = readStandards(path);
    if (!_loaded)
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> failed to load calib kit file"));
    // Emitted after a failure too, since readStandards keeps no kit then and the old one is gone.
    emit signalLoadedNewStandards();
    return _loaded;
}

bool ACalibAdjust::loadLocalStandardsFile(const QString& name)
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> loading local calib kit file: ") + name);
    if (!ZCore::UtilityModules::Path::isPlainBaseName(name)) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> refused calib kit name that leaves the standards folder: ") + name);
        // A refused name still drops the current kit, as a failed file load would.
        unloadStandards();
        return false;
    }
    return loadStandardsFile(FMT_FILE_PATH.arg(_standards_dir, name, YAML_SUFFIX));
}

void ACalibAdjust::unloadStandards()
{
    dropStandards();
    _loaded = false;
    emit signalLoadedNewStandards();
}

} // namespace ZData::Abstract
