#pragma once

#include "core/common/ASavedStore.h"
#include "core/common/ITaggable.h"
#include "core/managers/stm/ZSettings.h"

#include <QString>
#include <memory>

namespace ZData::Abstract {

// Where one mode's calibration files live and which file each instrument used last.
//
// Root: the data folder, "calibs", then the mode's device-class name. Each instrument has a folder
// named by its identifier inside the root, holding its "autosave.cbinx". The table
// "calib_table.yaml" in the root maps instrument identifiers to the path of the calibration file
// last loaded or saved for them, beside the key "desc". The table is written by its flushes and by
// saveStore (the shutdown sequence's save step), never when the store is destroyed.
class ACalibStore : public ZCore::ITaggable, public ZCore::ASavedStore {
public:
    ~ACalibStore() override;

    ACalibStore(const ACalibStore&) = delete;
    ACalibStore& operator=(const ACalibStore&) = delete;

    QString tag() const final { return _names.tag; }

    // Computes the root folder and the table path.
    void initDirs();
    // Points the device folder and the autosave path at the instrument and creates its folder. An
    // identifier that could leave the root (a separator or "..") is refused and clears both paths.
    bool setDevice(const QString& id);
    // Opens the table file, or starts an empty one, and writes it back with its "desc" entry.
    void loadCalibTable();
    // Replaces the table store with the file at path, or an empty one that will be written there.
    // The table it replaces is saved first.
    void openCalibTable(const QString& path);
    // Writes the table; true when none is loaded.
    bool saveStore() override;
    // Remembers path as the file last used with the instrument and writes the table; false when no
    // table is loaded or it could not be written.
    bool setLastUsedCalibFile(const QString& device_id, const QString& path);
    // The file last used with the instrument; empty when none is remembered or the entry is not a
    // text (a map or a list a user wrote into the table).
    QString getLastUsedCalibFile(const QString& device_id) const;

    // Null before loadCalibTable.
    ZCore::ZSettings* getCalibTable() const { return _calib_table.get(); }
    QString getRootDir() const { return _root_dir; }
    QString getTablePath() const { return _table_path; }
    QString getDeviceDir() const { return _device_dir; }
    // The autosave file of the instrument (a file, not a folder); empty before setDevice.
    QString getAutosaveDir() const { return _autosave_path; }

protected:
    struct TNames {
        QString tag;        // "HXCalibStore"
        QString qualified;  // "ZData::HX::CAL::HXCalibStore", prefix of the step lines
        QString root_label; // "CALIB_HX_DIR", names the root folder in the folder log lines
    };

    // module: device-class name of the mode ("VNA_HX"); data_dir: empty for the per-user
    // application data folder.
    ACalibStore(TNames names, const QString& module, const QString& data_dir);

private:
    void logStep(const QString& step) const;
    void logCritical(const QString& text) const;

    const TNames _names;
    const QString _module;
    const QString _data_dir;
    std::unique_ptr<ZCore::ZSettings> _calib_table;
    const QString _calib_dir_name = QStringLiteral("calibs");
    const QString _calib_table_name = QStringLiteral("calib_table.yaml");
    const QString _autosave_name = QStringLiteral("autosave");
    QString _root_dir;
    QString _table_path;
    QString _device_dir;
    QString _autosave_path;
};

} // namespace ZData::Abstract
