#pragma once

#include "core/services/HX/cal/THXCalibStandards.h"
#include "core/services/abstract/ACalibAdjust.h"

#include <QString>
#include <memory>

namespace ZData::HX::CAL {

// The calibration kit in use by the two-port calibration, and the "standards" folder of kit files
// inside the calibration root folder. Without a loaded kit the correction takes the standards as
// ideal.
class HXCalibAdjust : public ZData::Abstract::ACalibAdjust {
    Q_OBJECT

public:
    // calib_root_dir: the root folder of the calibration store; the standards folder is created
    // inside it.
    explicit HXCalibAdjust(const QString& calib_root_dir);
    ~HXCalibAdjust() override;

    QString tag() const override { return QStringLiteral("HXCalibAdjust"); }

    // The loaded kit, or null.
    const THXCalibStandards* getStandards() const { return _standards.get(); }

protected:
    bool readStandards(const QString& path) override { return replaceByFile(_standards, path); }
    void dropStandards() override { _standards.reset(); }
    bool writeEmptyStandards(const QString& path) const override
    {
        return THXCalibStandards().writeFile(path);
    }

private:
    std::unique_ptr<THXCalibStandards> _standards;
};

} // namespace ZData::HX::CAL
