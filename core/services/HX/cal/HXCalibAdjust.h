#pragma once

#include "core/common/ITaggable.h"
#include "core/services/HX/cal/THXCalibStandards.h"

#include <QObject>
#include <QString>
#include <memory>

namespace ZData::HX::CAL {

// The calibration kit in use by the two-port calibration, and the "standards" folder of kit files
// inside the calibration root folder. Without a loaded kit the correction takes the standards as
// ideal.
class HXCalibAdjust : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    // calib_root_dir: the root folder of the calibration store; the standards folder is created
    // inside it.
    explicit HXCalibAdjust(const QString& calib_root_dir);
    ~HXCalibAdjust() override;

    QString tag() const override { return QStringLiteral("HXCalibAdjust"); }

    bool isStandardsLoaded() const { return _loaded; }
    // The loaded kit, or null.
    const THXCalibStandards* getStandards() const { return _standards.get(); }
    const QString& getStandardsDir() const { return _standards_dir; }

    // Loads a kit file in place of the current kit; a failed load leaves no kit loaded. Always
    // emits signalLoadedNewStandards. Returns whether a kit is loaded.
    bool loadStandardsFile(const QString& path);
    // The kit of that base name in the standards folder. A name that could reach outside the
    // folder (a separator or "..") is refused like a missing file.
    bool loadLocalStandardsFile(const QString& name);
    // No kit loaded any more (ideal standards); emits signalLoadedNewStandards.
    void unloadStandards() { replaceStandards(nullptr); }
    // Writes a kit file with every value 0 for the user to fill in; the loaded kit is not changed.
    bool createStandardsFile(const QString& path);

signals:
    void signalLoadedNewStandards();

private:
    void initDirs(const QString& calib_root_dir);
    void replaceStandards(std::unique_ptr<THXCalibStandards> standards);

    std::unique_ptr<THXCalibStandards> _standards;
    bool _loaded = false;
    const QString _standards_dir_name = QStringLiteral("standards");
    QString _standards_dir;
};

} // namespace ZData::HX::CAL
