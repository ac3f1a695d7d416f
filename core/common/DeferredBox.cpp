#include "core/common/DeferredBox.h"

#include "core/common/Logger.h"

#include <QCoreApplication>

namespace ZCore {

void DeferredBox::warning(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !QCoreApplication::closingDown())
        QMetaObject::invokeMethod(
            app, [text] { Logger::showWarning(text); }, Qt::QueuedConnection);
    else
        Logger::showWarning(text); // logs that it is not shown
}

} // namespace ZCore
