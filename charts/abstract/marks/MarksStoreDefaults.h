#pragma once

#include <QColor>
#include <QString>

// Palette and profile keys that the marks stores of every vector mode share.
namespace ZChart::Marks {

constexpr int MAX_MARKS = 10;

// Default outline colour of mark number n (0..9); invalid outside.
QColor markPaletteColor(int index);

namespace StoreKeys {
extern const QString VISIBLE;
extern const QString PRECISION;
extern const QString NOTE_PRECISION;
extern const QString MARKS;
extern const QString IS_CHAINED;
constexpr quint8 DEFAULT_PRECISION = 2;
} // namespace StoreKeys

} // namespace ZChart::Marks
