#pragma once

#include "core/services/HX/trm/IHXTracesFormatStrat.h"
#include "core/services/abstract/IFormatScanPointText.h"
#include "core/services/abstract/trm/TraceFileText.h"

#include <optional>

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
    // What the header of the system's own layout ("!Start", "!Stop", "!Points") gives, where a file has
    // one; a file without a "!Start" line is plain Touchstone data.
    struct TOwnHeader {
        bool present = false;
        double start = 0;
        std::optional<double> stop;
        std::optional<quint32> points;
    };
    // False, with the reason logged, when the points read cannot make a trace: none at all, a value that
    // is not finite, frequencies that fall or repeat (unless the grid is finer than a Hz). A file of the
    // own layout also keeps its header's word: start not above stop, every point within start..stop, no
    // fewer points than declared.
    static bool acceptPoints(const QVector<ZData::TScanPoint>& points, const TOwnHeader& header);
    // The header value of a "!Points" line; none when it is no count.
    static std::optional<quint32> headerPoints(const QString& line);
    // Logs why a file is refused; the reader then returns no trace.
    static void logRefusal(const QString& reason);

    // Set from the file's option line while a file is read.
    ZData::Abstract::TraceFileText::TOptions _options;
};

} // namespace ZData::HX::TrM::Formats
