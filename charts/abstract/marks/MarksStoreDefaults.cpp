/*
 * Holds a default colour for each of the MAX_MARKS mark numbers and the profile keys the marks
 * stores share. markPaletteColor checks its index before it reads the table.
 */
#include "charts/abstract/marks/MarksStoreDefaults.h"

#include <array>

namespace ZChart::Marks {

namespace {

// One RGB triple per mark number. The array size is MAX_MARKS, so a longer list does not compile.
constexpr std::array<std::array<int, 3>, MAX_MARKS> PALETTE{{{0, 153, 255},
                                                             {0, 200, 70},
                                                             {255, 165, 0},
                                                             {170, 70, 255},
                                                             {255, 120, 220},
                                                             {80, 220, 220},
                                                             {220, 200, 40},
                                                             {168, 199, 26},
                                                             {40, 160, 120},
                                                             {200, 141, 134}}};

} // namespace

QColor markPaletteColor(int index)
{
    // Indexes -1 and 10 both return a default-constructed QColor, which isValid() reports as
    // invalid.
    if (index < 0 || index >= MAX_MARKS)
        return QColor();
    const auto& rgb = PALETTE[size_t(index)];
    // The palette colours are always fully opaque.
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

namespace StoreKeys {
const QString VISIBLE = QStringLiteral("marks_visible");
const QString PRECISION = QStringLiteral("marks_freq_decimal_precision");
// Unlike the other keys, this is a sentence of text, not an identifier.
const QString NOTE_PRECISION =
    QStringLiteral("Amount of digits after decimal point of frequency in marks table");
const QString MARKS = QStringLiteral("Marks");
const QString IS_CHAINED = QStringLiteral("is_chained");
} // namespace StoreKeys

} // namespace ZChart::Marks
