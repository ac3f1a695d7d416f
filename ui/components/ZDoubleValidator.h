#pragma once

#include <QDoubleValidator>
#include <QStringList>
#include <optional>

namespace Ui::Components {

// A floating-point validator that takes ",", "." and "'" as the decimal separator.
class ZDoubleValidator : public QDoubleValidator {
    Q_OBJECT

public:
    ZDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    QString replaceSeparators(const QString& text, const QString& replacement) const;
    // The text with "." as its only decimal point. A separator that is the locale's group separator
    // (the comma in English) groups digits where it stands between groups of three ("1,000" is 1000);
    // elsewhere every separator is a decimal point ("1,5" is 1.5).
    QString normalized(const QString& text) const;
    // The value of a finite number; nullopt for an empty, partial ("-") or non-numeric text and for
    // one out of the range of a double ("1e999").
    std::optional<double> parse(const QString& text) const;
    // New range, same number of decimals.
    void setLimits(double bottom, double top);

private:
    QStringList _separators;
};

} // namespace Ui::Components
