#pragma once

#include "core/common/ITaggable.h"
#include "core/services/HX/cal/IHXCalibFormatStrat.h"
#include "core/services/abstract/IFormatScanReplyBin.h"

#include <QDataStream>

namespace ZData::HX::CAL::Formats {

// What the two binary calibration formats share: the stream settings and the fields from the
// instrument's identifier to the VCO tables, which both formats store alike.
class AHXCalibFormatStrat : public IHXCalibFormatStrat,
                            public ZCore::IFormatScanReplyBin,
                            public ZCore::ITaggable {
public:
    // Little-endian, single-precision floats, the stream version of Qt 5.15.
    static void prepareStream(QDataStream& stream);
    // Ranges a file can hold and be read back from: start not above stop, at most 1000 points.
    static bool isStorableRange(qint64 start, qint64 stop, qint64 points);

protected:
    // Checks the file's instrument identifier against the connected one, then reads the
    // calibration from the bandwidth index to the VCO tables. Null (after telling the user) for
    // another instrument's file, a bad range or a file that ends early.
    std::unique_ptr<HXCalibData> readBody(QDataStream& in, const QString& file_device_id,
                                          const QString& device_id, const ZCore::TVersion& version) const;
    // Writes the identifier and the fields readBody reads; false (after telling the user) when a
    // range could not be read back.
    bool writeBody(QDataStream& out, const HXCalibData& data, const QString& device_id) const;
    // False (after telling the user) when the stream ran out or met corrupt data.
    bool checkComplete(const QDataStream& in) const;
    void warnUser(const QString& text) const;
};

} // namespace ZData::HX::CAL::Formats
