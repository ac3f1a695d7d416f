#pragma once

#include "core/services/HX/trm/IHXTracesFormatStrat.h"
#include "core/services/abstract/IFormatScanPointText.h"
#include "core/services/abstract/trm/TraceFileText.h"

namespace ZData::HX::TrM::Formats {

// What the two-port text formats share: the option line in force while a file is read, the reading of
// single fields and the checks of what was read.
class HXTracesFormatStratText : public IHXTracesFormatStrat, public ZCore::IFormatScanPointText {
protected:
    // The next white-space separated field as a double or a float.
    template <typename T> static bool readNumber(QTextStream& stream, T& value);
    // A value pair, converted by the option line in force.
    bool readValue(QTextStream& stream, std::complex<float>& value) const;
    // A frequency field in the unit of the option line; false when it is no frequency.
    bool readFrequency(QTextStream& stream, quint64& hz) const;
    // False, with the reason logged, when a value read is not finite. Lines that hold no point are
    // passed over by the readers; the points they keep make the trace, whatever a header declared.
    static bool acceptValues(const QVector<ZData::TScanPoint>& points);
    // False, with the reason logged, when start or stop is no frequency (negative or not finite); only
    // a trace without points keeps the range its file names.
    static bool acceptRange(double start, double stop);
    // Logs why a file is refused; the reader then returns no trace.
    static void logRefusal(const QString& reason);

    // Set from the file's option line while a file is read.
    ZData::Abstract::TraceFileText::TOptions _options;
};

} // namespace ZData::HX::TrM::Formats
