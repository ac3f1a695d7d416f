/*
 * Hands a handler's warning to Logger marked HANDLER, so the box opens later.
 */
#include "core/common/DeferredBox.h"

#include "core/common/Logger.h"

namespace ZCore {

void DeferredBox::warning(const QString& text)
{
    Logger::showWarning(text, nullptr, EBoxTrigger::HANDLER);
}

} // namespace ZCore
