#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

namespace ZData::Abstract {

// One calibration file format of a mode. The device ID is the identifier of the connected
// instrument: a file made on another instrument is refused, and a written file carries it.
template <typename TData> class ICalibFormatStrat {
public:
    virtual ~ICalibFormatStrat() = default;

    // Writes the whole file to the open device; false (after telling the user) when the format
    // cannot be written or the data does not fit it.
    virtual bool write(QIODevice& device, const TData& data, const QString& device_id) = 0;
    // A new calibration read from the open device, or null after telling the user why not.
    virtual std::unique_ptr<TData> read(QIODevice& device, const QString& device_id) = 0;
};

} // namespace ZData::Abstract
