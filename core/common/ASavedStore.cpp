/*
 * Links every living store into a list so one call saves them all, with no list object of its own
 * to destroy.
 */
#include "core/common/ASavedStore.h"

namespace ZCore {

ASavedStore* ASavedStore::s_first = nullptr;

ASavedStore::ASavedStore() : _next(s_first)
{
    if (_next)
        _next->_previous = this;
    s_first = this;
}

ASavedStore::~ASavedStore()
{
    if (_previous)
        _previous->_next = _next;
    else
        s_first = _next;
    if (_next)
        _next->_previous = _previous;
}

bool ASavedStore::saveAllStores()
{
    bool saved = true;
    for (ASavedStore* store = s_first; store; store = store->_next)
        saved = store->saveStore() && saved;
    return saved;
}

} // namespace ZCore
