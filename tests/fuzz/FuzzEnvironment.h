#pragma once

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs before its first input: an application object (timers, translations),
// a silent log (a message per input would dominate the run) and boxes that answer at once. The replay
// programs and the libFuzzer builds set it up the same way.
class FuzzEnvironment {
public:
    // Idempotent; call at the top of LLVMFuzzerTestOneInput.
    static void ensure();
    static QByteArray bytes(const uint8_t* data, size_t size)
    {
        return QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
    // What a file format's strategy reads of the bytes.
    template <typename TStrat> static auto readWith(TStrat& strat, QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return strat.read(&buffer);
    }
    // What the strategy writes of the record; fails the run when it refuses a record it has read.
    template <typename TStrat, typename TRecord> static QByteArray writeWith(TStrat& strat, TRecord& record)
    {
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        if (!strat.write(record, &out))
            fail("an accepted file cannot be written");
        out.close();
        return written;
    }
    // Stops the run with a message: an oracle found a fault (libFuzzer keeps the input as a crash).
    [[noreturn]] static void fail(const char* what);
};
