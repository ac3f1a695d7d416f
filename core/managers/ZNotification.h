#pragma once

#include "core/common/EnumPrinter.h"

#include <QString>
#include <QtGlobal>

namespace ZCore::NM {

// Topic of the notification hub: a category and a 56-bit number within it.
class ZNotification {
public:
    enum class ECategory : quint8 { APP = 0, CHARTS = 1, MANAGER = 2, SERVICE = 3, UI = 4, UNDEFINED = 255 };

    static constexpr int ID_BITS = 56;
    static constexpr quint64 ID_MASK = (quint64(1) << ID_BITS) - 1;

    // Bits of the id above the 56th are dropped.
    constexpr ZNotification(ECategory category, quint64 id) : m_category(category), m_id(id & ID_MASK) {}

    // The topic whose key() is the given one.
    static constexpr ZNotification fromKey(quint64 key)
    {
        return ZNotification(ECategory(quint8(key >> ID_BITS)), key & ID_MASK);
    }

    constexpr ECategory category() const { return m_category; }
    constexpr quint64 id() const { return m_id; }
    // category << 56 | id: the form listeners remember their topics in.
    constexpr quint64 key() const { return quint64(m_category) << ID_BITS | m_id; }

    // "{category: ECategory::UI, subtopic: 0}"
    QString toString() const;

    friend constexpr bool operator==(const ZNotification& a, const ZNotification& b)
    {
        return a.m_category == b.m_category && a.m_id == b.m_id;
    }
    friend constexpr bool operator!=(const ZNotification& a, const ZNotification& b) { return !(a == b); }

private:
    ECategory m_category;
    quint64 m_id;
};

// Only the low 32 bits of the id enter the hash; equality tells apart what collides.
inline uint qHash(const ZNotification& topic, uint seed = 0)
{
    return seed ^ uint(topic.id() & 0xFFFFFFFFu);
}

} // namespace ZCore::NM

namespace EnumPrinter {
template <> QString toString<ZCore::NM::ZNotification::ECategory>(ZCore::NM::ZNotification::ECategory value);
} // namespace EnumPrinter
