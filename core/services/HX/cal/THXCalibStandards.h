#pragma once

#include "core/services/abstract/TCalibKit.h"

#include <QString>

namespace ZData::HX::CAL {

// The two-port calibration kit: the one-port standards plus the through's offset delay, in SI
// units.
struct THXCalibStandards : public TCalibKit {
    double through_delay = 0.0; // s

    // False when the path is empty, no such file exists or it is not valid YAML; missing or
    // malformed entries read as 0.
    bool readFile(const QString& path);
    // The kit layout: "Short", "Open", "Load", "Through". True only when the file was written.
    bool writeFile(const QString& path);

private:
    QVector<TKey> keys();
};

} // namespace ZData::HX::CAL
