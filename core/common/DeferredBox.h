#pragma once

#include <QString>

namespace ZCore {

// Boxes for reply, link, queue, timer and service handlers: they open from the event loop once the
// handler has returned, so that nothing of its chain is in use while a modal box waits (a class change
// meanwhile unloads services, a manager deletes its reply).
class DeferredBox {
public:
    // The warning box of Logger::showWarning raised by a handler: it opens from the event loop; without an
    // application or while it shuts down, it is only logged as not shown.
    static void warning(const QString& text);
};

} // namespace ZCore
