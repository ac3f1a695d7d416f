#pragma once

#include "core/services/TQ/cal/ITQCalibFormatStrat.h"
#include "core/services/abstract/ACalibFormatStrat.h"

#include <QDataStream>

namespace ZData::TQ::CAL::Formats {

// What the two binary reflectometer calibration formats share: the fields from the instrument's
// identifier to the VCO tables, which both formats store alike.
class ATQCalibFormatStrat : public ITQCalibFormatStrat, public ZData::Abstract::ACalibFormatStrat {
    static_assert(TQCalibData::POINTS_CAPACITY == POINTS_CAPACITY, "files hold the record's capacity");

protected:
    // Checks the file's instrument identifier against the connected one, then reads the
    // calibration from the bandwidth index to the VCO tables. Null (after telling the user) for
    // another instrument's file, a range no calibration is measured on (no points, start above stop,
    // more than the arrays hold), a type with bits beyond the three standards, a file that ends early or
    // values that are no numbers.
    std::unique_ptr<TQCalibData> readBody(QDataStream& in, const QString& device_id) const;
    // Writes the identifier and the fields readBody reads; false (after telling the user) when
    // readBody would refuse the range.
    bool writeBody(QDataStream& out, const TQCalibData& data, const QString& device_id) const;
};

} // namespace ZData::TQ::CAL::Formats
