/*
 * Keeps the four power axis limits of a spectrum view and moves them to and from settings through
 * one table of keys, notes and defaults. The table's order must match the value arrays of save and
 * restore. A restore ends with signalConfigChanged for the stored chart type.
 */
#include "charts/KMO/ZKMOChartConfig.h"

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ZSettings.h"

#include <cmath>
#include <iterator>

namespace ZChart::KMO {

namespace {

// One stored limit: its key, the note written beside it, and the value taken when it is missing or
// not finite.
struct Limit {
    const char* key;
    const char* note;
    double fallback;
};

// In the order they are written.
const Limit LIMITS[] = {
    {"power_axis_min", "Minimum value of power axis (dBm)", ZKMOChartConfig::DEFAULT_POWER_AXIS_MIN},
    {"power_axis_max", "Maximum value of power axis (dBm)", ZKMOChartConfig::DEFAULT_POWER_AXIS_MAX},
    {"s21_power_axis_min", "Minimum value of S21 power axis (dB)",
     ZKMOChartConfig::DEFAULT_S21_POWER_AXIS_MIN},
    {"s21_power_axis_max", "Maximum value of S21 power axis (dB)",
     ZKMOChartConfig::DEFAULT_S21_POWER_AXIS_MAX},
};

} // namespace

ZKMOChartConfig::ZKMOChartConfig() = default;

ZKMOChartConfig::~ZKMOChartConfig() = default;

QVector<EKMOMarkType> ZKMOChartConfig::getMarkTypes(EKMOChartType chart_type)
{
    QVector<EKMOMarkType> mark_types;
    // Only SPECTRUM has mark types; any other type trips the assertion and gets an empty list.
    if (chart_type == EKMOChartType::SPECTRUM)
        mark_types = {EKMOMarkType::TRACE, EKMOMarkType::MIN_VALUE, EKMOMarkType::MAX_VALUE};
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

void ZKMOChartConfig::generateDefaultSettings(ZCore::ZSettings* settings)
{
    Q_UNUSED(settings);
}

void ZKMOChartConfig::saveSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    // values[i] pairs with LIMITS[i].
    const double values[] = {_power_axis_min, _power_axis_max, _s21_power_axis_min, _s21_power_axis_max};
    for (size_t i = 0; i < std::size(LIMITS); ++i) {
        const QString key = QLatin1String(LIMITS[i].key);
        settings->setNote(key, QLatin1String(LIMITS[i].note));
        settings->setValue(key, values[i]);
    }
}

void ZKMOChartConfig::restoreSettings(ZCore::ZSettings* settings)
{
    double* const values[] = {&_power_axis_min, &_power_axis_max, &_s21_power_axis_min, &_s21_power_axis_max};
    for (size_t i = 0; i < std::size(LIMITS); ++i) {
        // Without settings the value is NaN, so every limit goes back to its default.
        const double value =
            settings ? Config::readKey(settings, QLatin1String(LIMITS[i].key), LIMITS[i].fallback) : NAN;
        // A limit that is not finite would leave the axis without a range.
        *values[i] = std::isfinite(value) ? value : LIMITS[i].fallback;
    }
    // Emitted even when nothing was read.
    emit signalConfigChanged(EKMOChartType(_chart_type));
}

} // namespace ZChart::KMO
