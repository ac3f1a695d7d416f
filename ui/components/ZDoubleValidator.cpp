#include "ui/components/ZDoubleValidator.h"

namespace Ui::Components {

ZDoubleValidator::ZDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent), _separators{QStringLiteral(","), QStringLiteral("."),
                                                                   QStringLiteral("'")}
{
}

QDoubleValidator::State ZDoubleValidator::validate(QString& input, int& pos) const
{
    QString copy = replaceSeparators(input, QString(locale().decimalPoint()));
    int copy_pos = pos;
    return QDoubleValidator::validate(copy, copy_pos);
}

QString ZDoubleValidator::replaceSeparators(const QString& text, const QString& replacement) const
{
    QString result = text;
    for (const QString& separator : _separators)
        result.replace(separator, replacement);
    return result;
}

void ZDoubleValidator::setLimits(double bottom, double top)
{
    setRange(bottom, top, decimals());
}

} // namespace Ui::Components
