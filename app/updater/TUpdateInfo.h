#pragma once

#include "core/common/TVersion.h"

#include <QByteArray>
#include <QString>

namespace ZCore {
class ZSettings;
}

namespace ZApp::Updater {

// One channel section of the update manifest.
struct TUpdateInfo {
    QString title;
    QString desc;
    ZCore::TVersion version = ZCore::TVersion::failed();
    QString url;
    QByteArray hash; // lower-case hexadecimal SHA-256 digest of the installer

    // From a store whose current group is the section; a key that is missing, null or not a
    // scalar reads as the empty text, so a missing version is the failed version, and so is one
    // with an empty part. The store is left at its root.
    static TUpdateInfo read(ZCore::ZSettings& section);

    // 64 lower-case hexadecimal digits; anything else cannot check a download.
    bool hasUsableHash() const;
};

} // namespace ZApp::Updater
