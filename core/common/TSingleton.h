#pragma once

#include "core/common/ITaggable.h"

#include <QString>
#include <typeinfo>

namespace ZCore {

// Process-wide object: constructed on first use, destroyed after main() returns in the
// reverse order of construction.
template <typename T> class TSingleton : public ITaggable {
public:
    static T& instance()
    {
        static T object;
        return object;
    }

    ~TSingleton() override = default;

    QString tag() const override { return QString::fromLatin1(typeid(*this).name()); }

protected:
    TSingleton() = default;

private:
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
};

} // namespace ZCore
