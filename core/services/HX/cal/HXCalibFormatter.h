#pragma once

#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/IHXCalibFileHost.h"
#include "core/services/abstract/ACalibFormatter.h"

namespace ZData::HX::CAL {

// Two-port calibration files: ".cbinx" is read and written, the old ".cbin" only read. The file's
// suffix chooses the format, case-sensitively. Every refusal is told in a warning box.
class HXCalibFormatter : public ZData::Abstract::ACalibFormatter<HXCalibData> {
public:
    explicit HXCalibFormatter(IHXCalibFileHost* hx_calib);

    QString tag() const override { return QStringLiteral("HXCalibFormatter"); }

    // A new calibration from the file (its source set to the file), or null.
    std::unique_ptr<HXCalibData> read(const QString& path) const;
    // Writes the host's active calibration, naming the loaded kit; true only when the file was
    // replaced by the complete new one.
    bool write(const QString& path) const;

private:
    IHXCalibFileHost* _hx_calib = nullptr;
};

} // namespace ZData::HX::CAL
