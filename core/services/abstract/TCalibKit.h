#pragma once

#include <QString>
#include <QVector>

namespace ZData {

// The one-port standards of a calibration kit, in SI units: short inductance
// L0 + L1·f + L2·f² + L3·f³, open capacitance C0 + C1·f + C2·f² + C3·f³, load resistance and
// inductance, and the offset delay of each standard. All zero in a new record. The modes' kit
// records extend it with the standards of their own.
struct TCalibKit {
    QString file_path;            // the file last read or written
    double short_l0 = 0.0;        // H
    double short_l1 = 0.0;        // H/Hz
    double short_l2 = 0.0;        // H/Hz²
    double short_l3 = 0.0;        // H/Hz³
    double short_delay = 0.0;     // s
    double open_c0 = 0.0;         // F
    double open_c1 = 0.0;         // F/Hz
    double open_c2 = 0.0;         // F/Hz²
    double open_c3 = 0.0;         // F/Hz³
    double open_delay = 0.0;      // s
    double load_resistance = 0.0; // Ohm
    double load_inductance = 0.0; // H
    double load_delay = 0.0;      // s

    // One number of a kit file: its group, its key, the factor from the file's unit to SI and the
    // field it fills.
    struct TKey {
        const char* group;
        const char* key;
        double factor;
        double* field;
    };

    // The keys of the "Short", "Open" and "Load" groups in file order, bound to this record.
    QVector<TKey> oneportKeys();

    // Fills the fields from a kit file; a missing or malformed entry gives 0. False, with the fields
    // untouched, when the path is empty, there is no such file or it is not valid YAML.
    static bool readKeys(const QString& path, const QVector<TKey>& keys);
    // Writes the fields grouped in key order and reports whether the file was written.
    static bool writeKeys(const QString& path, const QVector<TKey>& keys);
    // readKeys and writeKeys that also keep the path in file_path when they succeed.
    bool readKitFile(const QString& path, const QVector<TKey>& keys);
    bool writeKitFile(const QString& path, const QVector<TKey>& keys);
};

} // namespace ZData
