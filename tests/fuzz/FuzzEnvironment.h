#pragma once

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
    // Stops the run with a message: an oracle found a fault (libFuzzer keeps the input as a crash).
    [[noreturn]] static void fail(const char* what);
};
