/*
 * Constructs the two-port mark toolbox; number and parent go to TMarkToolbox unchanged.
 */
#include "ui/components/HX/HXMarkToolbox.h"

namespace Ui::Components::HX {

HXMarkToolbox::HXMarkToolbox(int number, QWidget* parent) : TMarkToolbox(number, parent) {}

HXMarkToolbox::~HXMarkToolbox() = default;

} // namespace Ui::Components::HX
