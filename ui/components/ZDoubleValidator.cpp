/*
 * Accepts decimal numbers typed with a comma, a dot or an apostrophe by rewriting the text before
 * Qt reads it. Both validate and parse go through normalized, which either drops the locale's
 * group separator from digits grouped in threes or turns each accepted separator into a dot.
 */
#include "ui/components/ZDoubleValidator.h"

#include <QRegularExpression>
#include <cmath>

namespace Ui::Components {

ZDoubleValidator::ZDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent), _separators{QStringLiteral(","), QStringLiteral("."),
                                                                   QStringLiteral("'")}
{
}

QDoubleValidator::State ZDoubleValidator::validate(QString& input, int& pos) const
{
    QString copy = normalized(input);
    // The base validator expects the locale's decimal point, so the dot goes back to it: under a
    // German locale "1'5" is normalized to "1.5" and checked as "1,5".
    copy.replace(QLatin1Char('.'), locale().decimalPoint());
    // Works on copies, so the check never changes the field's text or cursor.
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

QString ZDoubleValidator::normalized(const QString& text) const
{
    const QString trimmed = text.trimmed();
    const QString group(locale().groupSeparator());
    if (_separators.contains(group) && group != QString(locale().decimalPoint())) {
        static const QString digits_between_groups = QStringLiteral("^[+-]?\\d{1,3}(%1\\d{3})+(\\.\\d*)?$");
        const QRegularExpression grouped(digits_between_groups.arg(QRegularExpression::escape(group)));
        // In English "1,000.5" matches and yields "1000.5", while "12,34" does not and falls
        // through to "12.34".
        if (grouped.match(trimmed).hasMatch())
            return QString(trimmed).remove(group);
    }
    return replaceSeparators(trimmed, QStringLiteral("."));
}

std::optional<double> ZDoubleValidator::parse(const QString& text) const
{
    bool ok = false;
    const double value = normalized(text).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void ZDoubleValidator::setLimits(double bottom, double top)
{
    setRange(bottom, top, decimals());
}

} // namespace Ui::Components
