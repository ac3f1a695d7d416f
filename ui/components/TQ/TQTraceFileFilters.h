#pragma once

#include "ui/components/TTraceFileFilters.h"

#include <QString>

namespace Ui::Components::TQ {

// Name filters of the reflectometer trace dialogs: the translated text lists "All files" first, then the
// S11 text format. The save dialog offers the S11 format alone (applySave), the load dialog every filter
// with the S11 format selected (applyLoad).
class TQTraceFileFilters : public TTraceFileFilters<TQTraceFileFilters> {
public:
    // The whole translated filter text, as the load dialog offers it.
    static QString text();
};

} // namespace Ui::Components::TQ
