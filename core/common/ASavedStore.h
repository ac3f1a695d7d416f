#pragma once

namespace ZCore {

// A store whose file is written by an explicit save, never by its destructor: stores owned by
// singletons are destroyed after main returns, when the libraries a write needs (yaml-cpp's
// static tables among them) may already be gone. Every store that lives is listed, so that the
// shutdown sequence saves them all in one step while the event loop's objects still exist.
//
// GUI thread only.
class ASavedStore {
public:
    ASavedStore(const ASavedStore&) = delete;
    ASavedStore& operator=(const ASavedStore&) = delete;

    // Writes the store's file; false when it could not be written (the store reports why).
    virtual bool saveStore() = 0;

    // Saves every living store; false when one of them failed. Each is tried all the same.
    static bool saveAllStores();

protected:
    ASavedStore();
    // Only leaves the list; writes nothing.
    virtual ~ASavedStore();

private:
    // An intrusive list whose head is a plain pointer, so that no list object has a destruction
    // order of its own: a store may leave it at any point of the process's end.
    static ASavedStore* s_first;
    ASavedStore* _previous = nullptr;
    ASavedStore* _next = nullptr;
};

} // namespace ZCore
