#pragma once

#include "core/managers/dm/TPortInfo.h"

#include <QList>
#include <memory>

namespace ZData::DM {

// Lists the system's serial ports. Every part of the application asks current(); tests install a list
// of their own (pseudo-terminals with the instrument's USB identity) in place of the system's.
class IPortEnumerator {
public:
    virtual ~IPortEnumerator() = default;
    virtual QList<TPortInfo> availablePorts() const = 0;

    static IPortEnumerator& current();
    // Replaces the enumerator; null restores the system's.
    static void install(std::unique_ptr<IPortEnumerator> enumerator);

    // The listed port with that name or location; a null record when there is none.
    TPortInfo find(const QString& port_name) const;
};

} // namespace ZData::DM
