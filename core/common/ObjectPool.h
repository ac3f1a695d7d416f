#pragma once

#include "core/common/IObjectPoolItem.h"
#include "core/common/ZAssert.h"

#include <QList>
#include <type_traits>

namespace ZCore {

// A fixed set of reusable items, each either free or in use. The pool does not own its items: they
// belong to whoever built them (usually as Qt children) and must outlive the pool's use of them.
template <typename T> class ObjectPool {
    static_assert(std::is_base_of<IObjectPoolItem, T>::value, "pool items implement IObjectPoolItem");

public:
    explicit ObjectPool(int capacity = 0)
    {
        _free_list.reserve(capacity);
        _used_list.reserve(capacity);
    }

    // A new free item, handed out after those already free.
    void add(T* item) { _free_list.append(item); }

    // The first free item, now in use; nullptr when none is free.
    T* acquire()
    {
        Z_ASSERT(!_free_list.isEmpty());
        if (_free_list.isEmpty())
            return nullptr;
        T* item = _free_list.takeFirst();
        _used_list.append(item);
        return item;
    }

    // Resets the item and makes it free again. An item that was not in use stays where it was, so no
    // item is ever listed twice.
    void release(T* used_item)
    {
        used_item->resetPoolItem();
        const bool was_used = _used_list.contains(used_item);
        // clang-format off
        Z_ASSERT(_used_list.removeOne( used_item ));
        // clang-format on
        if (was_used)
            _free_list.append(used_item);
    }

    // Resets every item in use and frees them all, in the order they were acquired.
    void releaseAll()
    {
        for (T* item : qAsConst(_used_list))
            item->resetPoolItem();
        _free_list.append(_used_list);
        _used_list.clear();
    }

    const QList<T*>& freeItems() const { return _free_list; }
    const QList<T*>& usedItems() const { return _used_list; }

private:
    QList<T*> _free_list;
    QList<T*> _used_list;
};

} // namespace ZCore
