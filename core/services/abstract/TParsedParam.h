#pragma once

#include <QtGlobal>

namespace ZData {

// Option keys of the instrument, valued by the hash of the key text.
enum class EDeviceOptions : quint32;

// Result of parsing one option entry; option is meaningful only when ok is true.
struct TParsedParam {
    EDeviceOptions option{};
    bool ok = false;
};

} // namespace ZData
