#pragma once

#include "core/common/ITaggable.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/services/abstract/ICalibFormatStrat.h"
#include "core/services/abstract/TSuffixStrats.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace ZData::Abstract {

// Reads and writes one mode's calibration files with the format strategy registered for the file's
// suffix; every refusal is told to the user in a warning box. A save is first built in memory and
// replaces the target only when it is complete, so a refused or failed save leaves the old file.
template <typename TData> class ACalibFormatter : public ZCore::ITaggable {
public:
    using Strat = ICalibFormatStrat<TData>;

    // The strategy of the path's suffix, compared exactly (case matters), or null.
    Strat* getFormatStrat(const QString& path) const { return _strats.forPath(path); }

protected:
    // What the unsupported-format messages end with: the file's suffix; a mode may name the whole path.
    virtual QString unsupportedFormatSubject(const QString& path) const { return QFileInfo(path).suffix(); }
    // The name a calibration keeps of the kit file it was made with: the file name without its last
    // suffix ("ref.v2.yaml" gives "ref.v2").
    virtual QString kitName(const QString& kit_path) const { return QFileInfo(kit_path).completeBaseName(); }

    void addFormatStrat(const QString& suffix, std::unique_ptr<Strat> strat)
    {
        _strats.add(suffix, std::move(strat));
    }

    std::unique_ptr<TData> readFile(const QString& path, const QString& device_id) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            warnUser(qtTrId("wb_err_calib_cant_open_file").arg(path));
            return nullptr;
        }
        Strat* strat = getFormatStrat(path);
        if (strat == nullptr) {
            warnUser(qtTrId("wb_err_calib_open_unsupported_file_format") + unsupportedFormatSubject(path));
            return nullptr;
        }
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> loading calibration data from: ") + path);
        return strat->read(file, device_id);
    }

    bool writeFile(const QString& path, const TData& data, const QString& device_id) const
    {
        Strat* strat = getFormatStrat(path);
        if (strat == nullptr) {
            warnUser(qtTrId("wb_err_calib_save_unsupported_file_format") + unsupportedFormatSubject(path));
            return false;
        }
        ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> saving calibration data to: ") + path);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!strat->write(buffer, data, device_id))
            return false;
        if (!ZCore::UtilityModules::Path::saveFile(path, bytes)) {
            warnUser(qtTrId("wb_err_calib_cant_create_file").arg(path));
            return false;
        }
        return true;
    }

    // A read whose calibration names the file as its source.
    std::unique_ptr<TData> readSourced(const QString& path, const QString& device_id) const
    {
        std::unique_ptr<TData> data = readFile(path, device_id);
        if (data != nullptr)
            data->setSourceFile(path);
        return data;
    }

    // Writes data naming the kit it was made with: the base name of kit_path (empty without a kit).
    bool writeNamingKit(const QString& path, TData* data, const QString& kit_path,
                        const QString& device_id) const
    {
        Z_ASSERT((data) != nullptr);
        if (data == nullptr)
            return false;
        data->setStandardsFilePath(kit_path.isEmpty() ? QString() : kitName(kit_path));
        return writeFile(path, *data, device_id);
    }

    // Calibration files are also read and written inside reply handling (the restore at connection, the
    // autosave): the box opens once the handler has returned.
    void warnUser(const QString& text) const
    {
        ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") + text);
    }

private:
    TSuffixStrats<Strat> _strats;
};

} // namespace ZData::Abstract
