/*
 * Out-of-line constructor and defaulted destructor; all behaviour comes from TMarkToolbox.
 */
#include "ui/components/TQ/TQMarkToolbox.h"

namespace Ui::Components::TQ {

TQMarkToolbox::TQMarkToolbox(int number, QWidget* parent) : TMarkToolbox(number, parent) {}

TQMarkToolbox::~TQMarkToolbox() = default;

} // namespace Ui::Components::TQ
