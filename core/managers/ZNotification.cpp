/*
 * Turns a notification topic into readable text for logs, and names its categories.
 */
#include "core/managers/ZNotification.h"

namespace ZCore::NM {

QString ZNotification::toString() const
{
    // The id is printed as a decimal number, so id 255 gives "subtopic: 255".
    return QStringLiteral("{category: %1, subtopic: %2}")
        .arg(EnumPrinter::toString(m_category), QString::number(m_id));
}

} // namespace ZCore::NM

namespace EnumPrinter {

template <> QString toString<ZCore::NM::ZNotification::ECategory>(ZCore::NM::ZNotification::ECategory value)
{
    using E = ZCore::NM::ZNotification::ECategory;
    switch (value) {
    case E::APP:
        return QStringLiteral("ECategory::APP");
    case E::CHARTS:
        return QStringLiteral("ECategory::CHARTS");
    case E::MANAGER:
        return QStringLiteral("ECategory::MANAGER");
    case E::SERVICE:
        return QStringLiteral("ECategory::SERVICE");
    case E::UI:
        return QStringLiteral("ECategory::UI");
    case E::UNDEFINED:
        return QStringLiteral("ECategory::UNDEFINED");
    }
    // Reached only for a byte outside the six named values, e.g. a key whose top byte is 7 passed
    // to fromKey.
    return unknown(value);
}

} // namespace EnumPrinter
