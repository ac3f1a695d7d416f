#pragma once

#include "core/services/TQ/cal/ITQCalibHost.h"
#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/abstract/ACalibFormatter.h"

namespace ZData::TQ::CAL {

// Reflectometer calibration files: ".cbinx" is read and written, the old ".cbin" only read. The
// file's suffix chooses the format, case-sensitively. Every refusal is told in a warning box.
class TQCalibFormatter : public ZData::Abstract::ACalibFormatter<TQCalibData> {
public:
    explicit TQCalibFormatter(ITQCalibHost* tq_calib);

    QString tag() const override { return QStringLiteral("TQCalibFormatter"); }

    // A new calibration from the file (its source set to the file), or null.
    std::unique_ptr<TQCalibData> readCalibData(const QString& path) const;
    // Writes the host's active calibration, naming the loaded kit; true only when the file was
    // replaced by the complete new one.
    bool writeCalibData(const QString& path) const;

protected:
    // The unsupported-format messages end with the file's path.
    QString unsupportedFormatSubject(const QString& path) const override { return path; }
    // The kit file's name up to its first dot ("ref.v2.yaml" gives "ref").
    QString kitName(const QString& kit_path) const override
    {
        return ZCore::UtilityModules::Path::baseName(kit_path);
    }

private:
    ITQCalibHost* _tq_calib = nullptr;
};

} // namespace ZData::TQ::CAL
