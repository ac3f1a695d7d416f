#pragma once

#include <QDoubleValidator>
#include <QStringList>

namespace Ui::Components {

// A floating-point validator that takes ",", "." and "'" as the decimal separator.
class ZDoubleValidator : public QDoubleValidator {
    Q_OBJECT

public:
    ZDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    QString replaceSeparators(const QString& text, const QString& replacement) const;
    // New range, same number of decimals.
    void setLimits(double bottom, double top);

private:
    QStringList _separators;
};

} // namespace Ui::Components
