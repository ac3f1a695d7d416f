/*
 * Stores spectrum traces and remembers one holder. addTraceHolder appends the holder
 * unconditionally and keeps a guarded pointer to it. removeTraceHolder takes the holder back out
 * and hands ownership to the caller. Each change is announced through signals, including the store
 * becoming full or empty.
 */
#include "core/services/kmo/trm/KMOTracesStore.h"

namespace ZData::KMO::TrM {

KMOTracesStore::KMOTracesStore(ZData::EDeviceClasses device_class, const QString& data_dir)
    : ATracesStore({QStringLiteral("KMOTracesStore"), QStringLiteral("ZData::KMO::TrM::KMOTracesStore"),
                    QStringLiteral("TRACE_KMO_DIR")},
                   EnumPrinter::toString(device_class), data_dir)
{
}

void KMOTracesStore::addTraceHolder(std::unique_ptr<KMOTraceHolderData> holder)
{
    if (holder == nullptr)
        return;
    // The pointer is taken before the move, which empties holder; the QPointer then follows the
    // stored object.
    _trace_holder = holder.get();
    const int size = appendTraceData(std::move(holder));
    emit signalLoadedTraceHolder(size);
    // size is the count after appending, so the full signal fires once the list reaches MAX_TRACES
    // entries or more.
    if (size > MAX_TRACES - 1)
        emit signalBecameFull();
}

void KMOTracesStore::notifyRemovingTraceHolder(int idx)
{
    emit signalRemovingTraceHolder(idx);
}

std::unique_ptr<KMOTraceHolderData> KMOTracesStore::removeTraceHolder(KMOTraceHolderData* holder)
{
    int idx = -1;
    std::unique_ptr<ZData::Abstract::ATraceData> taken = takeTraceData(holder, idx);
    if (taken == nullptr)
        return nullptr;
    // A holder other than the remembered one can still be removed; the remembered pointer is then
    // left alone.
    if (_trace_holder == holder)
        _trace_holder.clear();
    emit signalRemovedTraceHolder(idx);
    if (getTracesCount() == 0)
        emit signalBecameEmpty();
    // Ownership moves back to the caller as the holder type the caller passed in.
    return std::unique_ptr<KMOTraceHolderData>(static_cast<KMOTraceHolderData*>(taken.release()));
}

KMOTraceHolderData* KMOTracesStore::getTraceHolder(int idx) const
{
    (void)idx;
    // The index is ignored: only the one remembered holder is returned, or null once it is gone.
    return _trace_holder.data();
}

} // namespace ZData::KMO::TrM
