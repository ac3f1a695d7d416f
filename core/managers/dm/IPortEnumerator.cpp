/*
 * Keeps one process-wide port enumerator and lets tests swap it. The enumerator is created as the
 * system one on first use. find scans whichever enumerator is current at the time of the call.
 */
#include "core/managers/dm/IPortEnumerator.h"

#include "core/managers/dm/SystemPortEnumerator.h"

namespace ZData::DM {

namespace {

std::unique_ptr<IPortEnumerator>& slot()
{
    // A function-local static, so the default exists at the first current() or install() call
    // whatever the static initialisation order.
    static std::unique_ptr<IPortEnumerator> enumerator = std::make_unique<SystemPortEnumerator>();
    return enumerator;
}

} // namespace

IPortEnumerator& IPortEnumerator::current()
{
    return *slot();
}

void IPortEnumerator::install(std::unique_ptr<IPortEnumerator> enumerator)
{
    // A null argument installs a fresh system enumerator, so current() always has an object to
    // dereference.
    slot() = enumerator ? std::move(enumerator) : std::make_unique<SystemPortEnumerator>();
}

TPortInfo IPortEnumerator::find(const QString& port_name) const
{
    const QList<TPortInfo> ports = availablePorts();
    for (const TPortInfo& info : ports) {
        if (info.matches(port_name))
            return info;
    }
    return {};
}

} // namespace ZData::DM
