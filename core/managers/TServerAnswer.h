#pragma once

#include <QByteArray>
#include <QString>

namespace ZData {

// One answer of the maker's server: "#OK:" (any case, within the first eight bytes) and a message, or
// anything else, an error. Only a "#Error: " answer carries a code, and only a code the server sends
// counts; every other error is E_UNKNOWN, so that no answer can pass for a request's own command code.
struct TServerAnswer {
    bool ok = false;
    // The body after "#OK:" and one separator character.
    QString message;
    // An EServerCommands error code; meaningful when ok is false.
    int code = 0;

    static TServerAnswer read(const QByteArray& body);
};

} // namespace ZData
