#pragma once

#include "core/common/Utility.h"

#include <QObject>
#include <QString>

namespace Controller::Abstract {

// Finds a mode's widgets in the window's form by object name: the pattern's "%1" is the mode's prefix
// ("le_%1_scan_start" with "tq" names "le_tq_scan_start"). A missing widget is reported and gives null.
class ZPageWidgets {
public:
    ZPageWidgets(const QObject* root, const QString& mode) : _root(root), _mode(mode) {}

    template <typename W> W* get(const char* pattern) const
    {
        const QString name = QString::fromLatin1(pattern).arg(_mode);
        W* found = _root ? _root->findChild<W*>(name) : nullptr;
        if (!found)
            ZCore::Utility::logLine(QStringLiteral("ZPageWidgets"), QtWarningMsg,
                                    QStringLiteral(">> no widget in the form: ") + name);
        return found;
    }

private:
    const QObject* _root = nullptr;
    QString _mode;
};

} // namespace Controller::Abstract
