#pragma once

#include "core/services/TQ/cal/TTQCalibStandards.h"
#include "core/services/abstract/ACalibAdjust.h"

#include <QString>
#include <memory>

namespace ZData::TQ {
class STQCalibration;
}

namespace ZData::TQ::CAL {

// The calibration kit in use by the reflectometer calibration, and the "standards" folder of kit
// files inside the calibration root folder. Without a loaded kit the correction takes the standards
// as ideal.
class TQCalibAdjust : public ZData::Abstract::ACalibAdjust {
    Q_OBJECT

public:
    // calib_root_dir: the root folder of the calibration store; the standards folder is created
    // inside it.
    TQCalibAdjust(STQCalibration* tq_calib, const QString& calib_root_dir);
    ~TQCalibAdjust() override;

    QString tag() const override { return QStringLiteral("TQCalibAdjust"); }

    // The loaded kit, or null.
    const TTQCalibStandards* getStandards() const { return _standards.get(); }

protected:
    bool readStandards(const QString& path) override { return replaceByFile(_standards, path); }
    void dropStandards() override { _standards.reset(); }
    bool writeEmptyStandards(const QString& path) const override
    {
        return TTQCalibStandards().writeFile(path);
    }

private:
    STQCalibration* _tq_calib;
    std::unique_ptr<TTQCalibStandards> _standards;
};

} // namespace ZData::TQ::CAL
