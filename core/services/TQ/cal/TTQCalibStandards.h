#pragma once

#include "core/services/abstract/TCalibKit.h"

#include <QString>

namespace ZData::TQ::CAL {

// The reflectometer's calibration kit: the short, open and load standards in SI units.
struct TTQCalibStandards : public TCalibKit {
    // False when the path is empty, no such file exists, it is not valid YAML or a value is not a
    // finite number; missing or malformed entries read as 0.
    bool readFile(const QString& path) { return readKitFile(path, oneportKeys()); }
    // The kit layout: "Short", "Open", "Load". True only when the file was written.
    bool writeFile(const QString& path) { return writeKitFile(path, oneportKeys()); }
};

} // namespace ZData::TQ::CAL
