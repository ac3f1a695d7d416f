#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace Ui::Components::TQ {

// Name filters of the reflectometer trace dialogs: the translated text lists "All files" first, then the
// S11 text format. A text with fewer entries leaves a dialog's filters as they were.
class TQTraceFileFilters {
public:
    // The whole translated filter text, as the load dialog offers it.
    static QString text();
    static QStringList entries();

    // The S11 format alone, selected; false when the text holds no such entry.
    static bool applySave(QFileDialog* dialog);
    // Every filter, the S11 format selected; false when the text holds no such entry.
    static bool applyLoad(QFileDialog* dialog);
};

} // namespace Ui::Components::TQ
