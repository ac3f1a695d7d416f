#pragma once

#include <QObject>
#include <QString>

namespace ZCore {

class ITaggable {
public:
    virtual ~ITaggable() = default;
    // The component's log tag; every log line of the component starts with it.
    virtual QString tag() const = 0;
};

} // namespace ZCore

Q_DECLARE_INTERFACE(ZCore::ITaggable, "ZCore::ITaggable")
