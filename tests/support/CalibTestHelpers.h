#pragma once

#include "core/services/abstract/TCalibGrid.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <complex>
#include <yaml-cpp/yaml.h>

// Small helpers of the calibration tests of both vector modes: kit files and their layout, values
// between the emulator's double and the records' single precision, and scan grids.
namespace TqsTest {

// A kit file of tests/data/kits.
inline QString kitFixture(const QString& name)
{
    return QStringLiteral(TQS_TEST_DATA_DIR "/kits/") + name;
}

// Equal to 12 significant digits, as kit values read back from text are.
inline bool nearRelative(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

// The groups and keys of a kit file in document order: "Group: key=value, ...".
inline QStringList kitLayoutOf(const QString& path)
{
    QStringList layout;
    const YAML::Node root = YAML::LoadFile(path.toStdString());
    for (const auto& group : root) {
        QStringList keys;
        for (const auto& key : group.second)
            keys << QString::fromStdString(key.first.as<std::string>()) + "=" +
                        QString::fromStdString(key.second.as<std::string>());
        layout << QString::fromStdString(group.first.as<std::string>()) + ": " + keys.join(", ");
    }
    return layout;
}

// The top-level keys and values of a calibration table file, in file order, as "key=value"; a value
// that is no text shows as "<node>".
inline QStringList calibTableOf(const QString& path)
{
    QStringList entries;
    const YAML::Node root = YAML::LoadFile(path.toStdString());
    for (const auto& entry : root)
        entries << QString::fromStdString(entry.first.as<std::string>()) + "=" +
                       (entry.second.IsScalar() ? QString::fromStdString(entry.second.Scalar())
                                                : QStringLiteral("<node>"));
    return entries;
}

inline std::complex<float> toFloat(std::complex<double> v)
{
    return {float(v.real()), float(v.imag())};
}

inline std::complex<double> toDouble(std::complex<float> v)
{
    return {double(v.real()), double(v.imag())};
}

// A scan grid of points evenly from start to stop (Hz).
inline ZData::TCalibGrid calibGridOf(double start, double stop, quint32 points)
{
    return {start, stop, (stop - start) / double(points - 1), points};
}

} // namespace TqsTest
