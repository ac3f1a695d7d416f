#pragma once

#include "core/common/EnumPrinter.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Texts of the chart vocabulary that every mode numbers alike (mark types, DTF domains, loss scales,
// X-axis units and titles). Each mode's enumeration printer asks here and reports a value without a
// text as unknown under its own type name.
namespace ZChart::ChartVocabulary {

// Translated mark-type name for 0..11.
std::optional<QString> markTypeName(quint16 value);
// "Time" or "Distance", translated, for 0..1.
std::optional<QString> dtfDomainName(quint16 value);
// ns or m for 0..1.
std::optional<QString> dtfDomainUnits(quint16 value);
// dB or dB/m for 0..1.
std::optional<QString> lossUnits(quint16 value);
// MHz, ns or m for 0..2.
std::optional<QString> targetUnits(quint16 value);
// Translated axis title (frequency, time, distance) for 0..2.
std::optional<QString> targetLabel(quint16 value);

// A printer's body: the text, or the unknown-value warning under E's own name.
template <typename E> QString print(std::optional<QString> (*text)(quint16), E value)
{
    const std::optional<QString> found = text(quint16(value));
    return found ? *found : EnumPrinter::unknown(value);
}

} // namespace ZChart::ChartVocabulary
