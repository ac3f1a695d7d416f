#pragma once

#include "core/services/HX/trm/IHXTracesFormatStrat.h"
#include "core/services/abstract/IFormatScanPointText.h"
#include "core/services/abstract/trm/TraceFileText.h"

namespace ZData::HX::TrM::Formats {

// What the two-port text formats share: the option line in force while a file is read, and the
// reading of single fields.
class HXTracesFormatStratText : public IHXTracesFormatStrat, public ZCore::IFormatScanPointText {
protected:
    // The next white-space separated field as a double or a float.
    template <typename T> static bool readNumber(QTextStream& stream, T& value);
    // A value pair, converted by the option line in force.
    bool readValue(QTextStream& stream, std::complex<float>& value) const;
    // A frequency field in the unit of the option line; false when it is no frequency.
    bool readFrequency(QTextStream& stream, quint64& hz) const;
    // False, with the reason logged, when the points read cannot make a trace: a value that is not finite
    // or a frequency below the one before it.
    static bool acceptPoints(const QVector<ZData::TScanPoint>& points);
    // Logs why a file is refused; the reader then returns no trace.
    static void logRefusal(const QString& reason);

    // Set from the file's option line while a file is read.
    ZData::Abstract::TraceFileText::TOptions _options;
};

} // namespace ZData::HX::TrM::Formats
