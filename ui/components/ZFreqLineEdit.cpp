/*
 * Line edit for frequencies that reports its validator only when it is a QDoubleValidator.
 */
#include "ui/components/ZFreqLineEdit.h"

#include <QDoubleValidator>

namespace Ui::Components {

ZFreqLineEdit::ZFreqLineEdit(QWidget* parent) : ClampedLineEdit(parent) {}

const QValidator* ZFreqLineEdit::getValidator() const
{
    const auto* current = qobject_cast<const QDoubleValidator*>(validator());
    // Otherwise warns and returns null.
    if (!current)
        warn(QStringLiteral(">> QDoubleValidator is not set"));
    return current;
}

} // namespace Ui::Components
