#include "ui/components/ZFreqLineEdit.h"

namespace Ui::Components {

ZFreqLineEdit::ZFreqLineEdit(QWidget* parent) : ClampedLineEdit(parent) {}

QString ZFreqLineEdit::tag() const
{
    static const QString name = QStringLiteral("ZFreqLineEdit");
    return name;
}

} // namespace Ui::Components
