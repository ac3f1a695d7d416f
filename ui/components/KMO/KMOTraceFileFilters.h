#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace Ui::Components::KMO {

// Name filters of the spectrum trace save dialogs: the translated text lists "All files" first, then the
// S11 text format, which is the only one written. A text with fewer entries leaves a dialog as it was.
class KMOTraceFileFilters {
public:
    static QString text();
    static QStringList entries();
    // The S11 format alone, selected; false when the text holds no such entry.
    static bool applySave(QFileDialog* dialog);
};

} // namespace Ui::Components::KMO
