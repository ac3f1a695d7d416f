#pragma once

#include "core/common/ITaggable.h"

#include <QObject>
#include <QString>
#include <memory>

namespace ZData::Abstract {

// The calibration kit a vector mode's calibration uses, at most one at a time, and the "standards"
// folder of kit files inside the calibration root folder. Without a loaded kit the correction takes
// the standards as ideal. The modes hold their own kit record.
class ACalibAdjust : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    ~ACalibAdjust() override;

    bool isStandardsLoaded() const { return _loaded; }
    const QString& getStandardsDir() const { return _standards_dir; }

    // Loads a kit file in place of the current kit; a failed load leaves no kit loaded. Always
    // emits signalLoadedNewStandards. Returns whether a kit is loaded.
    bool loadStandardsFile(const QString& path);
    // The kit of that base name in the standards folder. A name that could reach outside the
    // folder (a separator or "..") is refused like a missing file.
    bool loadLocalStandardsFile(const QString& name);
    // No kit loaded any more (ideal standards); emits signalLoadedNewStandards.
    void unloadStandards();
    // Writes a kit file with every value 0 for the user to fill in; the loaded kit is not changed.
    // True only when the file was written.
    bool createStandardsFile(const QString& path) { return writeEmptyStandards(path); }

signals:
    void signalLoadedNewStandards();

protected:
    ACalibAdjust() = default;

    // Creates the standards folder in calib_root_dir; step is the log line of the mode's class.
    void initDirs(const QString& calib_root_dir, const char* step);

    // Reads a new kit record from the file and keeps it in place of the loaded one; on failure keeps
    // none. Returns whether one is kept.
    virtual bool readStandards(const QString& path) = 0;
    virtual void dropStandards() = 0;
    virtual bool writeEmptyStandards(const QString& path) const = 0;

    // readStandards for a record type with readFile(path).
    template <typename TStandards>
    static bool replaceByFile(std::unique_ptr<TStandards>& slot, const QString& path)
    {
        auto standards = std::make_unique<TStandards>();
        if (!standards->readFile(path))
            standards.reset();
        slot = std::move(standards);
        return slot != nullptr;
    }

private:
    bool _loaded = false;
    const QString _standards_dir_name = QStringLiteral("standards");
    QString _standards_dir;
};

} // namespace ZData::Abstract
