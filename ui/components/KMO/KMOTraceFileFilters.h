#pragma once

#include "ui/components/TTraceFileFilters.h"

#include <QString>

class QFileDialog;

namespace Ui::Components::KMO {

// Name filters of the spectrum trace save dialogs: the translated text lists "All files" first, then the
// S11 text format, which is the only one written.
class KMOTraceFileFilters : public TTraceFileFilters<KMOTraceFileFilters> {
public:
    static QString text();
    // The S11 format alone, selected, with the suffix "s1p"; false when the text holds no such entry.
    static bool applySave(QFileDialog* dialog);
};

} // namespace Ui::Components::KMO
