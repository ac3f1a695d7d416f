/*
 * Computes and creates the folders of one mode's calibration store and keeps, per instrument, the
 * file last used. The constructor fixes the root folder and creates it, and setDevice then derives
 * the instrument's folder and autosave path inside that root. The table is a ZSettings store that
 * loadCalibTable opens. setLastUsedCalibFile flushes it on each change, and saveStore flushes
 * whichever table is open. Before loadCalibTable, the table calls return false or an empty text.
 */
#include "core/services/abstract/ACalibStore.h"

#include "core/common/Formats.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"

namespace ZData::Abstract {

namespace {

const QString CALIB_SUFFIX = QStringLiteral("cbinx");
const QString TABLE_DESC_KEY = QStringLiteral("desc");
const QString TABLE_DESC = QStringLiteral("device_id = path of last used calib file");

} // namespace

ACalibStore::ACalibStore(TNames names, const QString& module, const QString& data_dir)
    : _names(std::move(names)), _module(module), _data_dir(data_dir)
{
    logStep(_names.qualified + QStringLiteral("::") + _names.tag);
    initDirs();
    logStep(_names.qualified + QStringLiteral("::initDirs"));
    // A root folder that cannot be created is only logged; construction still completes.
    if (!ZCore::UtilityModules::Path::makeDir(_root_dir, _names.root_label))
        logCritical(qtTrId("wb_err_calib_cant_create_dirs") + _root_dir);
}

ACalibStore::~ACalibStore() = default;

void ACalibStore::initDirs()
{
    _root_dir = FMT_PATH_3.arg(ZCore::UtilityModules::Path::dataDir(_data_dir), _calib_dir_name, _module);
    _table_path = FMT_PATH_2.arg(_root_dir, _calib_table_name);
}

bool ACalibStore::setDevice(const QString& id)
{
    // The identifier comes from the instrument and becomes a folder name.
    if (!ZCore::UtilityModules::Path::isPlainBaseName(id)) {
        // Both paths are cleared so that a refused identifier leaves no folder or autosave path of
        // an earlier instrument in use.
        _device_dir.clear();
        _autosave_path.clear();
        logCritical(qtTrId("wb_err_calib_cant_create_device_dir") + FMT_PATH_2.arg(_root_dir, id));
        return false;
    }
    _device_dir = FMT_PATH_2.arg(_root_dir, id);
    // The autosave path is set before the folder is made, so it stays set even when makeDir fails.
    _autosave_path = FMT_FILE_PATH.arg(_device_dir, _autosave_name, CALIB_SUFFIX);
    if (!ZCore::UtilityModules::Path::makeDir(_device_dir, QStringLiteral("CALIB_") + id)) {
        logCritical(qtTrId("wb_err_calib_cant_create_device_dir") + _device_dir);
        return false;
    }
    return true;
}

void ACalibStore::openCalibTable(const QString& path)
{
    // The table being replaced is flushed first so its unsaved entries are not lost.
    saveStore();
    _calib_table.reset();
    if (ZCore::UtilityModules::Path::fileExists(path)) {
        _calib_table = std::make_unique<ZCore::ZSettings>(path);
    } else {
        _calib_table = std::make_unique<ZCore::ZSettings>();
        // The empty store is given the path, so its first flush creates the file there.
        _calib_table->setFileName(path);
    }
    Z_ASSERT((_calib_table) != nullptr);
}

void ACalibStore::loadCalibTable()
{
    openCalibTable(_table_path);
    // Writing "desc" and flushing at once creates the file even without entries, and the existence
    // check below then catches a table path that cannot be written.
    _calib_table->setValue(TABLE_DESC_KEY, TABLE_DESC);
    _calib_table->flush();
    if (!ZCore::UtilityModules::Path::fileExists(_table_path))
        logCritical(qtTrId("wb_err_calib_cant_create_table_file") + _table_path);
}

bool ACalibStore::saveStore()
{
    return !_calib_table || _calib_table->flush();
}

bool ACalibStore::setLastUsedCalibFile(const QString& device_id, const QString& path)
{
    if (!_calib_table)
        return false;
    _calib_table->setValue(device_id, path);
    return _calib_table->flush();
}

QString ACalibStore::getLastUsedCalibFile(const QString& device_id) const
{
    if (!_calib_table)
        return QString();
    const YAML::Node node = _calib_table->value(device_id);
    return node.IsDefined() && node.IsScalar() ? QString::fromStdString(node.Scalar()) : QString();
}

void ACalibStore::logStep(const QString& step) const
{
    ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> ") + step + QStringLiteral(".."));
}

void ACalibStore::logCritical(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + text);
}

} // namespace ZData::Abstract
