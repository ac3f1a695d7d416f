#pragma once

#include "core/services/HX/cal/IHXCalibFormatStrat.h"
#include "core/services/abstract/ACalibFormatStrat.h"

#include <QDataStream>

namespace ZData::HX::CAL::Formats {

// What the two binary two-port calibration formats share: the fields from the instrument's
// identifier to the VCO tables, which both formats store alike.
class AHXCalibFormatStrat : public IHXCalibFormatStrat, public ZData::Abstract::ACalibFormatStrat {
    static_assert(HXCalibData::POINTS_CAPACITY == POINTS_CAPACITY, "files hold the record's capacity");

protected:
    // Checks the file's instrument identifier against the connected one, then reads the
    // calibration from the bandwidth index to the VCO tables. Null (after telling the user) for
    // another instrument's file, a bad range or a file that ends early.
    std::unique_ptr<HXCalibData> readBody(QDataStream& in, const QString& file_device_id,
                                          const QString& device_id, const ZCore::TVersion& version) const;
    // Writes the identifier and the fields readBody reads; false (after telling the user) when a
    // range could not be read back.
    bool writeBody(QDataStream& out, const HXCalibData& data, const QString& device_id) const;
};

} // namespace ZData::HX::CAL::Formats
