#include "ui/components/ClampedLineEdit.h"

namespace Ui::Components {

ClampedLineEdit::ClampedLineEdit(QWidget* parent) : QLineEdit(parent) {}

QString ClampedLineEdit::tag() const
{
    static const QString name = QStringLiteral("ClampedLineEdit");
    return name;
}

} // namespace Ui::Components
