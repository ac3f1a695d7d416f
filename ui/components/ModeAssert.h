#pragma once

#include "core/common/ZAssert.h"

#include <QByteArray>
#include <QString>

namespace Ui::Components {

// Z_ASSERT's line for a shared base's check of a mode's member, worded as the mode's member is named
// ("(_tq_calib) != nullptr" for mode "tq", member "calib"). Returns whether the pointer is present.
inline bool assertModeMember(const void* pointer, const QString& mode, const char* member)
{
    if (!pointer)
        ZCore::Detail::reportAssert(
            __FILE__, __LINE__,
            QStringLiteral("(_%1_%2) != nullptr").arg(mode, QLatin1String(member)).toUtf8().constData());
    return pointer != nullptr;
}

} // namespace Ui::Components
