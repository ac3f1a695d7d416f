#pragma once

#include <QIODevice>
#include <memory>

namespace ZData::Abstract {

// A trace file format of a mode.
template <typename TTrace> class ITracesFormatStrat {
public:
    virtual ~ITracesFormatStrat() = default;
    // Writes the whole file; false when the trace holds nothing this format can write.
    virtual bool write(TTrace& trace, QIODevice* device) = 0;
    // A new trace read from the device; null when nothing can be made of it.
    virtual std::unique_ptr<TTrace> read(QIODevice* device) = 0;
    // Runs once the written file replaced the target: a format that keeps only part of the trace
    // drops the rest here, so a failed save changes nothing.
    virtual void finishWrite(TTrace& trace) { (void)trace; }
};

} // namespace ZData::Abstract
